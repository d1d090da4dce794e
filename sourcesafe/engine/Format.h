// SPDX-License-Identifier: MIT
// Constants of the SourceSafe 6.0/2005 on-disk format, named after the database's own fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm::engine::format {

// Two ASCII letters in file order, as at offset 4 of every record header.
struct RecordType
{
    char First = 0;
    char Second = 0;

    friend constexpr bool operator==(RecordType, RecordType) = default;
};

inline constexpr RecordType ItemHeaderRecord{'D', 'H'};   // DH
inline constexpr RecordType LogEntryRecord{'E', 'L'};     // EL
inline constexpr RecordType CommentRecord{'M', 'C'};      // MC, the one record without a CRC
inline constexpr RecordType CheckoutRecord{'C', 'F'};     // CF
inline constexpr RecordType ParentRecord{'P', 'F'};       // PF
inline constexpr RecordType BranchRecord{'B', 'F'};       // BF
inline constexpr RecordType DeltaRecord{'F', 'D'};        // FD
inline constexpr RecordType ProjectEntryRecord{'J', 'P'}; // JP
inline constexpr RecordType NamesHeaderRecord{'H', 'N'};  // HN
inline constexpr RecordType NameSetRecord{'S', 'N'};      // SN
inline constexpr RecordType UsersHeaderRecord{'H', 'U'};  // HU
inline constexpr RecordType UserRecord{'U', 'U'};         // UU

// Record framing: u32 payload length, two type letters, u16 CRC, then the payload.
inline constexpr std::size_t RecordHeaderSize = 8;

// The format version in item file headers and version.dat.
inline constexpr std::int16_t FormatVersion = 6;

// Item files: a fixed file header, then the DH record.
inline constexpr std::string_view ItemFileSignature = "SourceSafe@Microsoft";
inline constexpr std::size_t ItemFileHeaderSize = 0x34;
inline constexpr std::size_t SignatureSize = 32;

// SourceSafe before 6 (format 5) signs its files otherwise, keeps its data folder flat and has
// no names.dat; its databases are converted, not read.
inline constexpr std::string_view OlderItemFileSignature = "SourceSafe@Icarus";
inline constexpr std::string_view OlderUserFileSignature = "UserManagement@Icarus";
inline constexpr std::int16_t OlderFormatVersion = 5;
inline constexpr std::string_view OlderFormatMessage =
    "an older SourceSafe database format; SourceSafe 6's ddconv converts it";

// um.dat: its own file header, then HU, then one UU per user.
inline constexpr std::string_view UserFileSignature = "UserManagement@Microsoft";
inline constexpr std::size_t UserFileHeaderSize = 0x34;
inline constexpr std::uint16_t UserFileVersion = 8;

// Payload sizes of the fixed-size records.
inline constexpr std::size_t ItemHeaderPayloadSize = 0x164;
inline constexpr std::size_t LogEntryPayloadSize = 404;
inline constexpr std::size_t LogEntryCommonSize = 0x58;
inline constexpr std::size_t ProjectEntryPayloadSize = 56;
inline constexpr std::size_t LinkPayloadSize = 16; // PF and BF
inline constexpr std::size_t CheckoutPayloadSize = 668;
inline constexpr std::size_t UserPayloadSize = 56;
inline constexpr std::size_t UsersHeaderPayloadSize = 64;
inline constexpr std::size_t NamesHeaderPayloadSize = 80;

// SSNAME: u16 flags, string[34] short name, u32 names.dat offset.
inline constexpr std::size_t SsNameSize = 40;
inline constexpr std::size_t SsNameShortSize = 34;
inline constexpr std::uint16_t SsNameProjectFlag = 0x01;

inline constexpr std::size_t PhysicalNameSize = 8;

// Widths of the fixed text fields, NUL-padded: a physical name where it is followed by padding
// (log and project entries, DH's branch source: 8 + 2; links and DH's parent: 8 + 4), a
// user's or machine's name, a label, a "$/" path or working folder, a checkout's comment, and
// DH's data file extension (".A" or ".B").
inline constexpr std::size_t PhysicalFieldSize = 10;
inline constexpr std::size_t LinkPhysicalFieldSize = 12;
inline constexpr std::size_t UserNameFieldSize = 32;
inline constexpr std::size_t MachineFieldSize = 32;
inline constexpr std::size_t LabelFieldSize = 32;
inline constexpr std::size_t PathFieldSize = 260;
inline constexpr std::size_t CheckoutCommentFieldSize = 64;
inline constexpr std::size_t DataExtFieldSize = 2;

// DH payload offsets past the common part: where the project or file part starts, and the file
// part's content CRC and time of the last check-in.
inline constexpr std::size_t ItemHeaderKindPartOffset = 0x50;
inline constexpr std::size_t ItemHeaderContentCrcOffset = 0x70;
inline constexpr std::size_t ItemHeaderLastCheckInOffset = 0x7C;
inline constexpr std::string_view RootPhysicalName = "AAAAAAAA";

// Item type at DH +00, JP +00 and in the item file header.
enum class ItemKind : std::int16_t
{
    Project = 1,
    File = 2
};

// DH file part, flags at +50.
namespace FileFlag {
inline constexpr std::uint16_t Locked = 0x01;
inline constexpr std::uint16_t Binary = 0x02;
inline constexpr std::uint16_t LatestOnly = 0x04;
inline constexpr std::uint16_t Shared = 0x20;
inline constexpr std::uint16_t CheckedOut = 0x40;
} // namespace FileFlag

// JP flags at +02.
namespace EntryFlag {
inline constexpr std::uint16_t Deleted = 0x01;
inline constexpr std::uint16_t Binary = 0x02;
inline constexpr std::uint16_t LatestOnly = 0x04;
inline constexpr std::uint16_t Shared = 0x08;
} // namespace EntryFlag

// names.dat: kinds of the names in an SN record.
namespace NameKind {
inline constexpr std::uint16_t Dos = 1;
inline constexpr std::uint16_t Long = 2;
inline constexpr std::uint16_t Mac = 3;
inline constexpr std::uint16_t Project = 10;
} // namespace NameKind
inline constexpr std::size_t FirstNameSetOffset = 0x58;

// EL +04.
enum class ActionCode : std::uint16_t
{
    Label = 0,
    CreateProject = 1,
    AddProject = 2,
    AddFile = 3,
    DestroyProject = 4,
    DestroyFile = 5,
    DeleteProject = 6,
    DeleteFile = 7,
    RecoverProject = 8,
    RecoverFile = 9,
    RenameProject = 10,
    RenameFile = 11,
    MoveFrom = 12,
    MoveTo = 13,
    ShareFile = 14,
    BranchFile = 15,
    CreateFile = 16,
    CheckIn = 17,
    CheckInProject = 18,
    CreateBranch = 19,
    ArchiveVersionFile = 20,
    RestoreVersionFile = 21,
    ArchiveFile = 22,
    ArchiveProject = 23,
    RestoreFile = 24,
    RestoreProject = 25
};

// FD operations: a 12-byte head (u16 command, u16 junk, u32 offset, u32 count), then literals.
enum class DeltaCommand : std::uint16_t
{
    Insert = 0,
    Copy = 1,
    End = 2
};
inline constexpr std::size_t DeltaOperationSize = 12;

// The password hash: upper-cased password, padded with the filler to 15 bytes.
inline constexpr std::string_view PasswordFiller = "BrianDavidHarry";
inline constexpr std::size_t PasswordHashLength = 15;
inline constexpr std::uint8_t PasswordXor = 0x96;

// srcsafe.ini and ss.ini lines are cut at this length by SourceSafe itself.
inline constexpr std::size_t IniLineLimit = 511;

} // namespace qm::engine::format
