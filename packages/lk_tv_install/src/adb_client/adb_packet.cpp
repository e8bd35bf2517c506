#include "packages/lk_tv_install/src/adb_client/adb_packet.h"

#include "packages/lk_tv_install/src/adb_models/adb_exception.h"

#include <QtEndian>

namespace lk {

namespace adb_command {
bool isKnown(quint32 command) {
  switch (command) {
    case CNXN: case AUTH: case OPEN: case OKAY: case WRTE: case CLSE: case STLS:
      return true;
    default:
      return false;
  }
}
}  // namespace adb_command

quint32 adbChecksum(const QByteArray& payload) {
  quint32 sum = 0;
  for (const char byte : payload) sum += static_cast<quint8>(byte);
  return sum;
}

AdbWireRules AdbWireRules::agreed(quint32 version, int maxPayload) {
  const bool skip = version >= kAdbVersionSkipChecksum;
  return AdbWireRules{maxPayload, !skip, skip};
}

QByteArray encodeAdbHeader(const AdbPacket& packet, const AdbWireRules& rules) {
  if (packet.payload.size() > rules.maxPayload)
    throw adb_errors::protocol(QStringLiteral("ADB payload exceeds the negotiated limit"));
  QByteArray out(kAdbHeaderSize, Qt::Uninitialized);
  auto* header = reinterpret_cast<uchar*>(out.data());
  qToLittleEndian<quint32>(packet.command, header);
  qToLittleEndian<quint32>(packet.arg0, header + 4);
  qToLittleEndian<quint32>(packet.arg1, header + 8);
  qToLittleEndian<quint32>(static_cast<quint32>(packet.payload.size()), header + 12);
  qToLittleEndian<quint32>(rules.sendChecksums ? adbChecksum(packet.payload) : 0, header + 16);
  qToLittleEndian<quint32>(packet.command ^ 0xFFFFFFFFu, header + 20);
  return out;
}

QByteArray encodeAdbPacket(const AdbPacket& packet, const AdbWireRules& rules) {
  return encodeAdbHeader(packet, rules) + packet.payload;
}

void AdbPacketDecoder::append(const QByteArray& bytes) {
  // Drop what was consumed before growing, so the buffer holds at most one
  // packet plus the new chunk.
  if (position_ > 0 && position_ >= buffer_.size() / 2) {
    buffer_.remove(0, position_);
    position_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<AdbPacket> AdbPacketDecoder::next() {
  if (bufferedBytes() < kAdbHeaderSize) return std::nullopt;
  const auto* header = reinterpret_cast<const uchar*>(buffer_.constData() + position_);
  AdbPacket packet;
  packet.command = qFromLittleEndian<quint32>(header);
  packet.arg0 = qFromLittleEndian<quint32>(header + 4);
  packet.arg1 = qFromLittleEndian<quint32>(header + 8);
  const quint32 length = qFromLittleEndian<quint32>(header + 12);
  const quint32 checksum = qFromLittleEndian<quint32>(header + 16);
  const quint32 magic = qFromLittleEndian<quint32>(header + 20);
  if (magic != (packet.command ^ 0xFFFFFFFFu) || length > quint32(rules_.maxPayload) ||
      !adb_command::isKnown(packet.command))
    throw adb_errors::protocol(QStringLiteral("Invalid ADB frame header"));
  if (bufferedBytes() < kAdbHeaderSize + qsizetype(length)) return std::nullopt;
  packet.payload = buffer_.mid(position_ + kAdbHeaderSize, length);
  position_ += kAdbHeaderSize + length;
  if (!(rules_.checksumsOptional && checksum == 0) && adbChecksum(packet.payload) != checksum)
    throw AdbException(QStringLiteral("checksum"), QStringLiteral("ADB packet checksum mismatch"));
  if (packet.command == adb_command::STLS)
    throw AdbException(QStringLiteral("unsupported_tls"), QStringLiteral("This device requires paired TLS wireless debugging"));
  return packet;
}

}  // namespace lk
