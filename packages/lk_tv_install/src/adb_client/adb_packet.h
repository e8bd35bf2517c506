#pragma once
// The wire packet: a 24-byte little-endian header (command, two arguments,
// payload length, payload byte sum, command XOR 0xFFFFFFFF) and a payload
// within the limit the connection packets agreed (4096 bytes until then).
// The decoder takes bytes in chunks of any size and judges a header as soon
// as its 24 bytes are there, before any payload byte.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace lk {

namespace adb_command {
inline constexpr quint32 CNXN = 0x4E584E43;
inline constexpr quint32 AUTH = 0x48545541;
inline constexpr quint32 OPEN = 0x4E45504F;
inline constexpr quint32 OKAY = 0x59414B4F;
inline constexpr quint32 WRTE = 0x45545257;
inline constexpr quint32 CLSE = 0x45534C43;
inline constexpr quint32 STLS = 0x534C5453;
bool isKnown(quint32 command);
}  // namespace adb_command

inline constexpr int kAdbHeaderSize = 24;
// The first protocol version, under which every packet carries its checksum.
inline constexpr quint32 kAdbVersionMin = 0x01000000;
// From this version on the checksum may be left out (sent as 0).
inline constexpr quint32 kAdbVersionSkipChecksum = 0x01000001;
// The payload limit of the first version, and the one current devices accept.
inline constexpr int kAdbLegacyPayload = 4096;
inline constexpr int kAdbLargestPayload = 1024 * 1024;

// How packets are framed on one connection.
struct AdbWireRules {
  int maxPayload = kAdbLegacyPayload;
  bool sendChecksums = true;       // false: the checksum field is sent as 0
  bool checksumsOptional = false;  // a received checksum of 0 means "not computed"
  bool operator==(const AdbWireRules&) const = default;
  // The rules of an agreed version and payload size.
  static AdbWireRules agreed(quint32 version, int maxPayload);
};

struct AdbPacket {
  quint32 command = 0;
  quint32 arg0 = 0;
  quint32 arg1 = 0;
  QByteArray payload;
  bool operator==(const AdbPacket&) const = default;
};

// Sum of the bytes as unsigned values, kept to 32 bits.
quint32 adbChecksum(const QByteArray& payload);
// Header and payload in one buffer. A payload over the rules' limit is a "protocol" failure.
QByteArray encodeAdbPacket(const AdbPacket& packet, const AdbWireRules& rules = {});
// The 24-byte header alone, checked the same way: the payload can then go out
// as it is, without a copy behind the header.
QByteArray encodeAdbHeader(const AdbPacket& packet, const AdbWireRules& rules = {});

// Reassembles packets from a byte stream cut anywhere.
class AdbPacketDecoder {
 public:
  void append(const QByteArray& bytes);
  void setRules(const AdbWireRules& rules) { rules_ = rules; }
  // The next whole packet, or nothing while bytes are missing. A bad header
  // ("protocol"), a wrong checksum ("checksum") or STLS ("unsupported_tls")
  // throws; the decoder is then unusable.
  std::optional<AdbPacket> next();
  qsizetype bufferedBytes() const { return buffer_.size() - position_; }

 private:
  QByteArray buffer_;
  qsizetype position_ = 0;
  AdbWireRules rules_;
};

}  // namespace lk
