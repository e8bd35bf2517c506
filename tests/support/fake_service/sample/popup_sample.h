#pragma once
// The sample program's notice: off by default, so that tests see no notice
// unless they serve one themselves.
namespace lk::test::popup_sample {

void setNoticeServed(bool on);
bool noticeServed();

}  // namespace lk::test::popup_sample
