#include "Platform/RakNet/LightweightDatabase.h"

#include <cstring>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Peer.h"

namespace raknet
{
namespace databasedetail
{
constexpr uint32_t kMaxCellBytes = 1u << 20;

void WriteBytes(BitStream& stream, const std::vector<uint8_t>& bytes)
{
    stream.WriteU32(uint32_t(bytes.size()));
    stream.WriteBytes(bytes.data(), bytes.size());
}

// Lengths come from outside: each must fit the bits that are left.
bool ReadBytes(BitStream& stream, std::vector<uint8_t>& bytes, uint32_t limit)
{
    uint32_t size = 0;
    if (!stream.ReadU32(size) || size > limit || uint64_t(size) * 8 > stream.GetNumberOfUnreadBits())
        return false;
    bytes.resize(size);
    return size == 0 || stream.ReadBytes(bytes.data(), size);
}

void WriteText(BitStream& stream, const std::string& text)
{
    WriteBytes(stream, std::vector<uint8_t>(text.begin(), text.end()));
}

bool ReadText(BitStream& stream, std::string& text, uint32_t limit)
{
    std::vector<uint8_t> bytes;
    if (!ReadBytes(stream, bytes, limit))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

void WriteCell(BitStream& stream, DatabaseColumnType type, const DatabaseCell& cell)
{
    stream.WriteBit(cell.isEmpty);
    if (cell.isEmpty)
        return;
    if (type == kNumericColumn)
    {
        uint64_t bits;
        std::memcpy(&bits, &cell.number, sizeof(bits));
        stream.WriteU64(bits);
    }
    else
        WriteBytes(stream, cell.bytes);
}

bool ReadCell(BitStream& stream, DatabaseColumnType type, DatabaseCell& cell)
{
    cell = DatabaseCell();
    if (!stream.ReadBit(cell.isEmpty))
        return false;
    if (cell.isEmpty)
        return true;
    if (type != kNumericColumn)
        return ReadBytes(stream, cell.bytes, kMaxCellBytes);
    uint64_t bits = 0;
    if (!stream.ReadU64(bits))
        return false;
    std::memcpy(&cell.number, &bits, sizeof(bits));
    return true;
}

bool ReadColumnType(BitStream& stream, DatabaseColumnType& type)
{
    uint8_t value = 0;
    if (!stream.ReadByte(value) || value > kBinaryColumn)
        return false;
    type = DatabaseColumnType(value);
    return true;
}
} // namespace databasedetail

DatabaseCell DatabaseCell::Number(double value)
{
    DatabaseCell cell;
    cell.isEmpty = false;
    cell.number = value;
    return cell;
}

DatabaseCell DatabaseCell::Text(const std::string& text)
{
    DatabaseCell cell;
    cell.isEmpty = false;
    cell.bytes.assign(text.begin(), text.end());
    return cell;
}

DatabaseCell DatabaseCell::Binary(const uint8_t* data, size_t size)
{
    DatabaseCell cell;
    cell.isEmpty = false;
    cell.bytes.assign(data, data + size);
    return cell;
}

void DatabaseTable::Serialize(BitStream& stream) const
{
    using namespace databasedetail;
    stream.WriteU32(uint32_t(columnNames.size()));
    for (size_t i = 0; i < columnNames.size(); ++i)
    {
        stream.WriteByte(columnTypes[i]);
        WriteText(stream, columnNames[i]);
    }
    stream.WriteU32(uint32_t(rows.size()));
    for (const DatabaseRow& row : rows)
    {
        stream.WriteU32(row.rowID);
        for (size_t i = 0; i < columnNames.size(); ++i)
            WriteCell(stream, columnTypes[i], i < row.cells.size() ? row.cells[i] : DatabaseCell());
    }
}

bool DatabaseTable::Deserialize(BitStream& stream)
{
    using namespace databasedetail;
    *this = DatabaseTable();
    uint32_t columns = 0, rowCount = 0;
    // A column takes at least 40 bits and a row at least 32: the counts must fit what is left.
    bool ok = stream.ReadU32(columns) && uint64_t(columns) * 40 <= stream.GetNumberOfUnreadBits();
    for (uint32_t i = 0; ok && i < columns; ++i)
    {
        DatabaseColumnType type = kNumericColumn;
        std::string name;
        ok = ReadColumnType(stream, type) && ReadText(stream, name, DatabaseCellUpdate::kMaxColumnNameLength);
        columnTypes.push_back(type);
        columnNames.push_back(name);
    }
    ok = ok && stream.ReadU32(rowCount) && uint64_t(rowCount) * (32 + columns) <= stream.GetNumberOfUnreadBits();
    for (uint32_t r = 0; ok && r < rowCount; ++r)
    {
        DatabaseRow row;
        ok = stream.ReadU32(row.rowID);
        row.cells.resize(columns);
        for (uint32_t i = 0; ok && i < columns; ++i)
            ok = ReadCell(stream, columnTypes[i], row.cells[i]);
        rows.push_back(std::move(row));
    }
    if (!ok)
        *this = DatabaseTable();
    return ok;
}

bool DatabaseRequest::Read(BitStream& stream)
{
    using namespace databasedetail;
    *this = DatabaseRequest();
    if (!stream.ReadByte(identifier))
        return false;
    if (identifier == kDatabaseRemoveRowMessage)
    {
        hasRowID = true;
        return ReadText(stream, tableName, LightweightDatabaseClient::kMaxTableNameLength) && stream.ReadU32(rowID);
    }
    if ((identifier != kDatabaseQueryRequestMessage && identifier != kDatabaseUpdateRowMessage) ||
        !stream.ReadBytes(version.data(), version.size()) ||
        !ReadText(stream, tableName, LightweightDatabaseClient::kMaxTableNameLength))
        return false;
    if (identifier == kDatabaseQueryRequestMessage)
        return true;
    uint8_t count = 0;
    if (!stream.ReadByte(updateMode) || !stream.ReadBit(hasRowID) || (hasRowID && !stream.ReadU32(rowID)) ||
        !stream.ReadByte(count))
        return false;
    cells.resize(count);
    for (DatabaseCellUpdate& update : cells)
        if (!ReadText(stream, update.columnName, DatabaseCellUpdate::kMaxColumnNameLength) ||
            !ReadColumnType(stream, update.columnType) || !ReadCell(stream, update.columnType, update.cell))
            return false;
    return true;
}

bool LightweightDatabaseClient::Send(const BitStream& stream, const SystemAddress& server)
{
    return m_Peer != nullptr && m_Peer->Send(stream, kHighPriority, kReliableOrdered, 0, server, false);
}

bool LightweightDatabaseClient::QueryTable(const DatabaseProtocolVersion& version, const std::string& table,
                                           const SystemAddress& server)
{
    using namespace databasedetail;
    BitStream stream;
    stream.WriteByte(kDatabaseQueryRequestMessage);
    stream.WriteBytes(version.data(), version.size());
    WriteText(stream, table);
    return Send(stream, server);
}

bool LightweightDatabaseClient::UpdateRow(const DatabaseProtocolVersion& version, const std::string& table,
                                          uint8_t updateMode, const uint32_t* rowID,
                                          const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& server)
{
    using namespace databasedetail;
    if (cells.size() > 0xFF)
        return false;
    BitStream stream;
    stream.WriteByte(kDatabaseUpdateRowMessage);
    stream.WriteBytes(version.data(), version.size());
    WriteText(stream, table);
    stream.WriteByte(updateMode);
    stream.WriteBit(rowID != nullptr);
    if (rowID != nullptr)
        stream.WriteU32(*rowID);
    stream.WriteByte(uint8_t(cells.size()));
    for (const DatabaseCellUpdate& update : cells)
    {
        WriteText(stream, update.columnName.substr(0, DatabaseCellUpdate::kMaxColumnNameLength));
        stream.WriteByte(update.columnType);
        WriteCell(stream, update.columnType, update.cell);
    }
    return Send(stream, server);
}

bool LightweightDatabaseClient::RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& server)
{
    using namespace databasedetail;
    BitStream stream;
    stream.WriteByte(kDatabaseRemoveRowMessage);
    WriteText(stream, table);
    stream.WriteU32(rowID);
    return Send(stream, server);
}
} // namespace raknet
