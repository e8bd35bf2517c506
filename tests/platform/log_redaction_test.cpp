#include "platform/log/log_redaction.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(LogRedaction, AddressesLoseTheirQueryFragmentAndCredentials) {
  EXPECT_EQ(urlForLog(QUrl(QStringLiteral("https://user:pw@h.example/a/b?token=x#f"))),
            QStringLiteral("https://h.example/a/b"));
  const std::pair<const char*, const char*> cases[] = {
      {"Failed to open http://h/a.mp3?token=abc&sig=1.", "Failed to open http://h/a.mp3"},
      {"'https://h/x?code=1234' and file:///p?q", "'https://h/x' and file:///p"},
      {"no address here", "no address here"},
      {"http://h/a#frag rest", "http://h/a rest"},
      {"GET https://user:pw@h.example/a?token=x failed", "GET https://h.example/a failed"},
      {"ftp://u@h/p and http://h/q@r", "ftp://h/p and http://h/q@r"},
      {"at 12:30: mailto:a@b.example", "at 12:30: mailto:a@b.example"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(redactUrlQueries(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

}  // namespace
}  // namespace lk
