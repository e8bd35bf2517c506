#pragma once
// Bytes of a key or of clear text, wiped when they go. Move-only and never
// shared: QByteArray is implicitly shared, and wiping a shared buffer through
// data() would detach and wipe a fresh copy, leaving the original behind.
#include <QByteArray>

#include <openssl/crypto.h>

#include <utility>

namespace lk {

class SecretBytes {
 public:
  SecretBytes() = default;
  // Takes the buffer over; the caller keeps no copy of it.
  explicit SecretBytes(QByteArray&& bytes) : bytes_(std::move(bytes)) { bytes_.detach(); }
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::exchange(other.bytes_, QByteArray())) {}
  SecretBytes& operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
      wipe();
      bytes_ = std::exchange(other.bytes_, QByteArray());
    }
    return *this;
  }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  ~SecretBytes() { wipe(); }

  // Read through this reference only; a copy of it would share the buffer.
  const QByteArray& bytes() const { return bytes_; }
  qsizetype size() const { return bytes_.size(); }
  bool isEmpty() const { return bytes_.isEmpty(); }

 private:
  void wipe() {
    // Not shared (see above), so data() is the one buffer, not a copy.
    if (!bytes_.isEmpty()) OPENSSL_cleanse(bytes_.data(), size_t(bytes_.size()));
    bytes_.clear();
  }

  QByteArray bytes_;
};

}  // namespace lk
