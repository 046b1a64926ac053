#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
class Peer;

enum DatabaseColumnType : uint8_t
{
    kNumericColumn = 0,
    kTextColumn = 1,
    kBinaryColumn = 2,
};

// One cell: a number, or text or binary bytes, of its column's type; an empty cell holds nothing.
struct DatabaseCell
{
    bool isEmpty = true;
    double number = 0.0;
    std::vector<uint8_t> bytes;

    static DatabaseCell Number(double value);
    static DatabaseCell Text(const std::string& text);
    static DatabaseCell Binary(const uint8_t* data, size_t size);
    std::string GetText() const { return std::string(bytes.begin(), bytes.end()); }
};

struct DatabaseCellUpdate
{
    static constexpr size_t kMaxColumnNameLength = 64;
    std::string columnName;
    DatabaseColumnType columnType = kNumericColumn;
    DatabaseCell cell;
};

struct DatabaseRow
{
    uint32_t rowID = 0;
    std::vector<DatabaseCell> cells;
};

// A table as a database reply carries it: its columns and its rows of one cell per column.
struct DatabaseTable
{
    std::vector<std::string> columnNames;
    std::vector<DatabaseColumnType> columnTypes;
    std::vector<DatabaseRow> rows;

    void Serialize(BitStream& stream) const;
    // False, with the table emptied, when the bytes are not a whole table.
    bool Deserialize(BitStream& stream);
};

using DatabaseProtocolVersion = std::array<uint8_t, 3>;

// The requests a database client sends, as its server reads them.
struct DatabaseRequest
{
    uint8_t identifier = 0;
    DatabaseProtocolVersion version{};
    std::string tableName;
    uint8_t updateMode = 0;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<DatabaseCellUpdate> cells;

    // False when the message is not a whole request.
    bool Read(BitStream& stream);
};

// The layer's database plug-in: queries, row updates and row removals for tables at a database server,
// sent through the peer it is attached to.
class LightweightDatabaseClient
{
public:
    static constexpr size_t kMaxTableNameLength = 256;

    void Attach(Peer* peer) { m_Peer = peer; }
    void Detach() { m_Peer = nullptr; }
    bool IsAttached() const { return m_Peer != nullptr; }

    bool QueryTable(const DatabaseProtocolVersion& version, const std::string& table, const SystemAddress& server);
    bool UpdateRow(const DatabaseProtocolVersion& version, const std::string& table, uint8_t updateMode,
                   const uint32_t* rowID, const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& server);
    bool RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& server);

private:
    bool Send(const BitStream& stream, const SystemAddress& server);
    Peer* m_Peer = nullptr;
};
} // namespace raknet
