#include "framework/MemoryBlock.h"

namespace Quorvane {

const ClassDescription& MemoryBlock::Description()
{
    static const ClassDescription& description =
        RuntimeNewClass({.Name = "MemoryBlock",
                         .Base = &Object::Description(),
                         .Methods = {"Operator_Convert", "Size"}});
    return description;
}

Ref<MemoryBlock> MemoryBlock::Operator_Convert(const String& bytes)
{
    auto block = RuntimeNewObject<MemoryBlock>();
    block->m_bytes = bytes;
    return block;
}

} // namespace Quorvane
