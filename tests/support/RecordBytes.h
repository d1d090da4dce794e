// SPDX-License-Identifier: MIT
// Record framing seen from a test: find the records of a database file and keep a record's CRC
// right after changing its payload, so that a planted fault reaches the parser behind the check.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace qm::test {

// Item files hold their records from 0x34 on, um.dat too; the other files from 0.
inline constexpr qsizetype ItemFileRecords = 0x34;

// The offsets of the records laid end to end from start, up to the first that does not fit.
std::vector<qsizetype> RecordOffsets(const QByteArray& bytes, qsizetype start);
// The two type letters of the record at offset ("EL").
QByteArray RecordType(const QByteArray& bytes, qsizetype record);
std::uint32_t ReadU32(const QByteArray& bytes, qsizetype at);
std::uint16_t ReadU16(const QByteArray& bytes, qsizetype at);
void WriteU32(QByteArray& bytes, qsizetype at, std::uint32_t value);
void WriteU16(QByteArray& bytes, qsizetype at, std::uint16_t value);
// Recomputes the CRC in the header of the record at offset from its payload.
void FixCrc(QByteArray& bytes, qsizetype record);
// The log entry (EL) of an item file with that version number; -1 when there is none.
qsizetype FindLogEntry(const QByteArray& itemFile, int version);

} // namespace qm::test
