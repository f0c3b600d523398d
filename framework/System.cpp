#include "framework/System.h"

#include "framework/Localization.h"

namespace Quorvane {

namespace {

Ref<_SystemClass>& SystemObject()
{
    static Ref<_SystemClass> system;
    return system;
}

} // namespace

String _SystemClass::_GetLocalizedString(const String& key, const String& defaultText,
                                         const String& language) const
{
    return LocalizedString(key, defaultText, language);
}

Ref<_SystemClass> System()
{
    if (!SystemObject())
        SystemObject() = RuntimeNewObject<_SystemClass>();
    return SystemObject();
}

void ReleaseSystemObject()
{
    SystemObject().Clear();
}

} // namespace Quorvane
