#pragma once
// Where the exporters put their bytes: a string, or a file written piece by piece.

#include <string>
#include <string_view>

namespace parlex::exchange {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Append(std::string_view bytes) = 0;
};

class StringSink final : public ByteSink {
public:
    void Append(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

}  // namespace parlex::exchange
