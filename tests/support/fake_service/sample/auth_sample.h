#pragma once
// The accounts of the fake service's sign-in endpoints (tests and the sample
// run). Nothing here is a real credential: the fake accepts only these.
namespace lk::test::auth_sample {

// SMS sign-in: this number receives a code, and only this code signs it in.
inline constexpr char kPhoneNumber[] = "13800138000";
inline constexpr char kCode[] = "2468";
inline constexpr char kCodeToken[] = "sample-code-token";
inline constexpr char kCodeNickName[] = "小禾";

// Account and password sign-in.
inline constexpr char kAccount[] = "reader01";
inline constexpr char kPassword[] = "reading-2024";
inline constexpr char kPasswordToken[] = "sample-password-token";
inline constexpr char kPasswordNickName[] = "阅读家";
// "/user/info" of the password account carries this membership end.
inline constexpr char kPasswordMemberExpireDate[] = "2030-01-05 20:00:00";

// Every sign-in endpoint answers HTTP 500 for this number or account.
inline constexpr char kServerErrorPhoneNumber[] = "13900000500";

inline constexpr char kExpireTime[] = "2099-12-31 23:59:59";

// Failure envelopes: code and message.
inline constexpr int kRefusedCode = 400;
inline constexpr char kWrongCodeMessage[] = "验证码错误或已过期";
inline constexpr char kWrongPasswordMessage[] = "账号或密码错误";
inline constexpr char kBadPhoneMessage[] = "手机号格式不正确";

}  // namespace lk::test::auth_sample
