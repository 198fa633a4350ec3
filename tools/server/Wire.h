#pragma once

// The server's side of the wire format. It shares no code with the client's, so that each checks the other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

/// On the server's axes: x and y are level and z is up.
struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
};

/// Reads fields from bytes that it does not own. Reading past their end throws.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_Rest(bytes) {}

    std::string_view Take(size_t count);
    uint8_t Byte();
    int32_t Int();
    float Float();
    size_t Size();
    std::string String();
    Point Position();
    std::string_view rest() const { return m_Rest; }

private:
    std::string_view m_Rest;
};

class FieldWriter {
public:
    FieldWriter& Raw(std::string_view bytes);
    FieldWriter& Byte(uint8_t value);
    FieldWriter& Int(int32_t value);
    FieldWriter& Float(float value);
    FieldWriter& Size(size_t size);
    FieldWriter& String(std::string_view text);
    FieldWriter& Position(const Point& point);

    const std::string& bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

struct Request {
    int32_t sendId = 0;
    /// "identity.operation".
    std::string name;
    std::string body;
};

/// Takes the first frame off `received` once all of it is there. Throws for what is no frame.
std::optional<Request> TakeRequest(std::string& received);

std::string ReplyRecord(int32_t sendId, std::string_view payload);
std::string ErrorRecord(int32_t sendId, std::string_view reason);
std::string PushRecord(int number, std::string_view payload);
std::string Frame(std::string_view records);

} // namespace Server
