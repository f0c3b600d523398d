#pragma once

#include "framework/ClassDescription.h"

namespace Quorvane {

// A block of bytes.
class MemoryBlock : public Object {
    QUORVANE_DESCRIBED_CLASS
public:
    // A new block that holds exactly the bytes of the text.
    static Ref<MemoryBlock> Operator_Convert(const String& bytes);
    // The bytes the block holds.
    const String& Bytes() const noexcept { return m_bytes; }
    // The number of bytes.
    Int32 Size() const noexcept { return static_cast<Int32>(m_bytes.size()); }

protected:
    MemoryBlock() = default;

private:
    String m_bytes;
};

} // namespace Quorvane
