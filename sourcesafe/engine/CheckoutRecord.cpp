/*
 * Decodes the checkout record at a given file offset into strings and numbers, walking one cursor
 * over the payload that the record reader hands back.
 */
#include "sourcesafe/engine/CheckoutRecord.h"

#include "sourcesafe/engine/Format.h"

namespace qm::engine {

CheckoutRecord CheckoutRecord::Read(const RecordReader& file, std::size_t offset)
{
    const Record record = file.ReadAt(offset, format::CheckoutRecord, format::CheckoutPayloadSize);
    ByteCursor cursor = file.PayloadCursor(record);
    CheckoutRecord checkout;
    // The reads follow the field order of the payload; each one advances the cursor, so reordering
    // them would misassign fields.
    checkout.User = cursor.ReadString(format::UserNameFieldSize);
    checkout.Time = cursor.ReadU32();
    checkout.WorkingFolder = cursor.ReadString(format::PathFieldSize);
    checkout.Machine = cursor.ReadString(format::MachineFieldSize);
    checkout.ProjectPath = cursor.ReadString(format::PathFieldSize);
    checkout.Comment = cursor.ReadString(format::CheckoutCommentFieldSize);
    checkout.Version = cursor.ReadI16();
    checkout.Flags = cursor.ReadU16();
    return checkout;
}

} // namespace qm::engine
