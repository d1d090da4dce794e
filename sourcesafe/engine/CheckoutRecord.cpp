#include "sourcesafe/engine/CheckoutRecord.h"

#include "sourcesafe/engine/Format.h"

namespace qm::engine {

CheckoutRecord CheckoutRecord::Read(const RecordReader& file, std::size_t offset)
{
    const Record record = file.ReadAt(offset, format::CheckoutRecord, format::CheckoutPayloadSize);
    ByteCursor cursor = file.PayloadCursor(record);
    CheckoutRecord checkout;
    checkout.User = cursor.ReadString(32);
    checkout.Time = cursor.ReadU32();
    checkout.WorkingFolder = cursor.ReadString(260);
    checkout.Machine = cursor.ReadString(32);
    checkout.ProjectPath = cursor.ReadString(260);
    checkout.Comment = cursor.ReadString(64);
    checkout.Version = cursor.ReadI16();
    checkout.Flags = cursor.ReadU16();
    return checkout;
}

} // namespace qm::engine
