#pragma once
// The frames of the evaluation protocol (compact JSON text frames, keys in
// this order) and how an incoming message is told apart.
#include "features/speech_assessment/domain/entities/speech_assessment_type.h"
#include "platform/json/json_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lk::ise_wire {

// Sent once, directly before the first audio frame. The text goes out as
// U+FEFF followed by `formattedText`, the character itself, not an escape.
Json parametersFrame(const QString& appId, SpeechAssessmentType type, const QString& formattedText);
// aus 1 for the first audio frame of an evaluation, 2 for every later one.
Json audioFrame(const QByteArray& pcm, int aus);
Json lastFrame();

enum class MessageKind { errorReply, finalResult, progress };
MessageKind classify(const Json& message);
// The raw result XML of a final message: data.data as base64 of UTF-8, or the
// text itself when it is not base64.
std::optional<QString> resultXml(const Json& message);
// The error reply's "message", when it has one.
std::optional<QString> errorMessage(const Json& message);

}  // namespace lk::ise_wire
