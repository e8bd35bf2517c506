#include "features/speech_assessment/data/models/ise_wire_frames.h"

namespace lk::ise_wire {

Json parametersFrame(const QString& appId, SpeechAssessmentType type, const QString& formattedText) {
  Json frame = Json::object();
  frame["common"] = {{"app_id", appId.toStdString()}};
  Json business = Json::object();
  business["category"] = speech_assessment_type::category(type).toStdString();
  business["sub"] = "ise";
  business["ent"] = "en_vip";
  business["cmd"] = "ssb";
  business["tte"] = "utf-8";
  business["auf"] = "audio/L16;rate=16000";
  business["aue"] = "raw";
  business["text"] = (QString(QChar(0xFEFF)) + formattedText).toStdString();
  business["ttp_skip"] = true;
  business["ise_unite"] = "1";
  business["rst"] = "entirety";
  business["extra_ability"] = "syll_phone_err_msg;pitch;multi_dimension";
  frame["business"] = business;
  frame["data"] = {{"status", 0}};
  return frame;
}

Json audioFrame(const QByteArray& pcm, int aus) {
  Json frame = Json::object();
  Json business = Json::object();
  business["cmd"] = "auw";
  business["aus"] = aus;
  business["aue"] = "raw";
  frame["business"] = business;
  Json data = Json::object();
  data["status"] = 1;
  data["data"] = pcm.toBase64().toStdString();
  frame["data"] = data;
  return frame;
}

Json lastFrame() {
  Json frame = Json::object();
  Json business = Json::object();
  business["cmd"] = "auw";
  business["aus"] = 4;
  business["aue"] = "raw";
  frame["business"] = business;
  Json data = Json::object();
  data["status"] = 2;
  data["data"] = "";
  frame["data"] = data;
  return frame;
}

namespace {

QString iseWireText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

}  // namespace

MessageKind classify(const Json& message) {
  const auto code = message.find("code");
  if (code != message.end() && !code->is_null() && iseWireText(*code).trimmed() != QLatin1String("0"))
    return MessageKind::errorReply;
  const auto data = message.find("data");
  if (data != message.end() && data->is_object()) {
    const auto status = data->find("status");
    const bool final = status != data->end() &&
                       ((status->is_number_integer() && status->get<std::int64_t>() == 2) ||
                        (status->is_string() && status->get<std::string>() == "2"));
    const auto payload = data->find("data");
    if (final && payload != data->end() && !payload->is_null() && !iseWireText(*payload).isEmpty())
      return MessageKind::finalResult;
  }
  return MessageKind::progress;
}

std::optional<QString> resultXml(const Json& message) {
  const auto data = message.find("data");
  if (data == message.end() || !data->is_object()) return std::nullopt;
  const auto payload = data->find("data");
  if (payload == data->end() || !payload->is_string()) return std::nullopt;
  const QByteArray text = QByteArray::fromStdString(payload->get<std::string>());
  if (text.isEmpty()) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (decoded) return QString::fromUtf8(*decoded);
  return QString::fromUtf8(text);
}

std::optional<QString> errorMessage(const Json& message) {
  const auto found = message.find("message");
  if (found == message.end() || found->is_null()) return std::nullopt;
  return iseWireText(*found);
}

}  // namespace lk::ise_wire
