// The profile's endpoints: the menu (an entry of every way of opening, the
// codes the app keeps out of its list and the TV install entry with a valid
// release), account deletion, invitation codes ("LK2024" is accepted) and the
// small web pages the menu's web entries, the privacy terms and the user
// agreement open.
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/tv_package_sample.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

QString profileSampleBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

Json profileSampleEntry(const char* code, const char* name, const QString& url, const char* navigateType, int sort,
                        bool needAuditPopUp) {
  Json item;
  item["code"] = code;
  item["name"] = name;
  item["url"] = url.toStdString();
  item["navigateType"] = navigateType;
  item["sort"] = sort;
  item["needAuditPopUp"] = needAuditPopUp;
  return item;
}

QString profileSamplePage(const QString& title, const QString& body) {
  return QStringLiteral(
             "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
             "<style>body{font-family:sans-serif;margin:24px;line-height:1.6;color:#333}h1{color:#13b96a}</style>"
             "</head><body><h1>%1</h1>%2</body></html>")
      .arg(title, body);
}

}  // namespace

LK_FAKE_ROUTES(profile) {
  routes.get("/v2/user/tavik/menu/list", [](const FakeRequest& request) {
    const QString pages = profileSampleBase(request) + QStringLiteral("/pages/");
    Json tv = profileSampleEntry("tv_push_install", "安装电视版", QString(), "native", 9, true);
    tv["manualDownloadUrl"] = (pages + QStringLiteral("tv-download.html")).toStdString();
    tv["adbGuideUrl"] = (pages + QStringLiteral("adb-guide.html")).toStdString();
    tv["tvInstall"] = lk::test::tv_package_sample::release();
    return FakeResponse::ok(Json::array({
        profileSampleEntry("membership_purchase", "会员中心", QStringLiteral("/membership-purchase"), "native", 1, true),
        profileSampleEntry("use_invite_code", "使用邀请码", QString(), "native", 2, false),
        profileSampleEntry("get_study_plan", "我的学习报告", pages + QStringLiteral("study-report.html"), "auth_webview",
                           3, false),
        profileSampleEntry("help_center", "帮助中心", pages + QStringLiteral("help.html"), "webview", 4, false),
        profileSampleEntry("personal_info", "个人信息", QString(), "native", 5, false),
        profileSampleEntry("get_android", "下载安卓版", pages + QStringLiteral("android.html"), "external", 6, true),
        profileSampleEntry("about_us", "关于我们", pages + QStringLiteral("about.html"), "webview", 7, false),
        profileSampleEntry("privacy_policy", "隐私政策", pages + QStringLiteral("privacy.html"), "webview", 8, false),
        tv,
        profileSampleEntry("system_settings", "系统设置", QStringLiteral("/system-settings"), "native", 10, false),
        profileSampleEntry("to_delete_user", "注销账号", QString(), "native", 11, true),
    }));
  });

  routes.get("/user/tavik/deleteUser", [](const FakeRequest&) {
    Json body = {{"code", 200}, {"msg", "账号已注销"}, {"success", true}, {"systemTime", 1700000000000}};
    body["result"] = nullptr;
    return FakeResponse::json(body);
  });

  routes.post("/invite/redeemCode", [](const FakeRequest& request) {
    if (request.queryValue(QStringLiteral("inviteCode")) != QStringLiteral("LK2024") ||
        request.queryValue(QStringLiteral("codeType")) != QStringLiteral("inviteCode")) {
      return FakeResponse::fail(400, QStringLiteral("邀请码无效或已被使用"));
    }
    Json body = {{"code", 200}, {"msg", "兑换成功，会员已延长30天"}, {"success", true}, {"systemTime", 1700000000000}};
    body["result"] = nullptr;
    return FakeResponse::json(body);
  });

  routes.get("/pages/*", [](const FakeRequest& request) {
    const QString name = request.path.section(QLatin1Char('/'), -1);
    struct Page {
      const char* file;
      const char* title;
      const char* body;
    };
    static const Page kPages[] = {
        {"help.html", "帮助中心", "<p>遇到问题？先看看常见问题：</p><ul><li>如何切换书架样式？在“我的 → 设置”中选择。</li>"
                                  "<li>为什么绘本无法播放？请检查网络后重试。</li></ul>"},
        {"about.html", "关于我们", "<p>岫禾分级阅读陪伴孩子每天读一点英语绘本、听一点英文儿歌。</p>"},
        {"privacy.html", "隐私政策", "<p>我们只收集提供服务所必需的信息，并妥善保护。</p>"},
        {"agreement.html", "用户协议", "<p>使用本应用即表示您同意遵守本协议的各项条款。</p>"},
        {"android.html", "下载安卓版", "<p>在安卓设备的应用商店中搜索“岫禾分级阅读”即可下载。</p>"},
        {"study-report.html", "我的学习报告", "<p>本月已坚持学习 12 天，累计阅读 36 本绘本。</p>"},
        {"tv-download.html", "电视版下载", "<p>在电视的应用市场中搜索“岫禾分级阅读 TV”。</p>"},
        {"adb-guide.html", "开启电视调试", "<p>在电视的“设置 → 关于 → 版本号”连续点击七次以开启开发者选项。</p>"},
    };
    for (const Page& page : kPages) {
      if (name == QLatin1String(page.file)) {
        FakeResponse response = FakeResponse::text(
            profileSamplePage(QString::fromUtf8(page.title), QString::fromUtf8(page.body)));
        response.headers.set(QStringLiteral("Content-Type"), QStringLiteral("text/html; charset=utf-8"));
        return response;
      }
    }
    return FakeResponse::text(QStringLiteral("not found"), 404);
  });
}
