#pragma once

namespace lk {

// How the client hands over a reply body: parsed JSON, raw bytes or UTF-8 text.
enum class ResponseType { Json, Bytes, Text };

}  // namespace lk
