#include "platform/media/mpv_controller.h"
#include "platform/media/mpv_library.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    previous_ = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, previous_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray previous_;
};

TEST(MpvLibrary, LooksOnlyAtTheConfiguredPathWhenOneIsSet) {
  {
    ScopedEnv env("LIBMPV_LIBRARY_PATH", "/opt/mpv/libmpv.so");
    EXPECT_EQ(MpvLibrary::candidates(), QStringList{QStringLiteral("/opt/mpv/libmpv.so")});
  }
  ScopedEnv env("LIBMPV_LIBRARY_PATH", "");
  EXPECT_EQ(MpvLibrary::candidates(), (QStringList{QStringLiteral("libmpv.so.2"), QStringLiteral("libmpv.so.1")}));
}

TEST(MpvLibrary, AMissingOrForeignLibraryIsAClearError) {
  try {
    MpvLibrary::loadFrom({QStringLiteral("/nonexistent/libmpv.so.2")});
    FAIL() << "loaded a library that does not exist";
  } catch (const MediaEngineError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent/libmpv.so.2"))) << error.what();
  }
  // A real library that is not libmpv: its missing functions are named.
  try {
    MpvLibrary::loadFrom({QStringLiteral("libz.so.1")});
    FAIL() << "accepted a library without mpv's functions";
  } catch (const MediaEngineError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("missing")) && error.message().contains(QStringLiteral("mpv_create")))
        << error.what();
  }
}

TEST(MpvController, SafetyOptionsCannotBeOverridden) {
  MpvController controller(MpvController::Options{{QStringLiteral("ytdl"), QStringLiteral("yes")},
                                                 {QStringLiteral("load-scripts"), QStringLiteral("yes")},
                                                 {QStringLiteral("volume"), QStringLiteral("55")}});
  EXPECT_EQ(controller.getProperty(QStringLiteral("options/ytdl")), QVariant(false));
  EXPECT_EQ(controller.getProperty(QStringLiteral("options/load-scripts")), QVariant(false));
  EXPECT_EQ(controller.getProperty(QStringLiteral("options/config")), QVariant(false));
  EXPECT_EQ(controller.getProperty(QStringLiteral("options/input-default-bindings")), QVariant(false));
  EXPECT_EQ(controller.getProperty(QStringLiteral("volume")).toDouble(), 55.0);
  // Tests run with the null audio output.
  EXPECT_EQ(controller.getProperty(QStringLiteral("options/ao")).toList().value(0).toMap().value("name"),
            QVariant(QStringLiteral("null")));
}

TEST(MpvController, AnUnknownOptionFailsTheStartWithItsName) {
  try {
    MpvController controller(MpvController::Options{{QStringLiteral("no-such-option"), QStringLiteral("1")}});
    FAIL() << "started with an unknown option";
  } catch (const MediaEngineError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("no-such-option"))) << error.what();
  }
}

}  // namespace
}  // namespace lk
