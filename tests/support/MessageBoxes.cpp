#include "tests/support/MessageBoxes.h"

namespace Quorvane::Testing {

MessageBoxes::MessageBoxes()
    : m_previous(SetMessageBoxWatcher([this](const String& text) { m_texts.push_back(text); }))
{
}

MessageBoxes::~MessageBoxes()
{
    SetMessageBoxWatcher(std::move(m_previous));
}

} // namespace Quorvane::Testing
