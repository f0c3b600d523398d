#include "framework/DragItem.h"

#include "framework/FileType.h"

#include <QByteArray>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace Quorvane {

namespace {

// True when the host of a file address is this machine: no host, "localhost", or the machine's
// own name, which file managers put in the addresses they send.
bool IsThisMachine(const QString& host)
{
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The item for one address. The path is decoded byte for byte: a name that is not UTF-8 keeps its
// bytes, which a QString would not. Another scheme, another machine, a path that is not absolute
// ("file:Projects", which would be read against some working folder) or one that FolderItem
// refuses names no local entry.
DragItem::Item ItemOfAddress(const QByteArray& encoded)
{
    const QUrl address = QUrl::fromEncoded(encoded);
    if (!address.isLocalFile() || !IsThisMachine(address.host()))
        return {};
    const QByteArray decoded =
        QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1());
    const String path(decoded.constData(), static_cast<size_t>(decoded.size()));
    if (!path.starts_with('/') || !Quorvane::FolderItem::TryNew(path))
        return {};
    return {true, path};
}

} // namespace

const ClassDescription& DragItem::Description()
{
    static const ClassDescription& description =
        RuntimeNewClass({.Name = "DragItem",
                         .Base = &Object::Description(),
                         .Methods = {"FolderItemAvailable", "FolderItem"}});
    return description;
}

Ref<DragItem> DragItem::New(std::vector<Item> items)
{
    auto dragged = RuntimeNewObject<DragItem>();
    dragged->m_items = std::move(items);
    return dragged;
}

std::vector<DragItem::Item> DragItem::ItemsOfAddressList(const String& list)
{
    std::vector<Item> items;
    QByteArray bytes = QByteArray::fromRawData(list.data(), static_cast<qsizetype>(list.size()));
    // Some programs end the list with a NUL byte, as if it were a C string.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray address = line.trimmed();
        if (!address.isEmpty() && !address.startsWith('#'))
            items.push_back(ItemOfAddress(address));
    }
    return items;
}

Boolean DragItem::FolderItemAvailable() const
{
    return !m_items.empty() && m_items.front().IsLocalFile;
}

Ref<Quorvane::FolderItem> DragItem::FolderItem() const
{
    if (!FolderItemAvailable())
        return {};
    return Quorvane::FolderItem::TryNew(m_items.front().Path);
}

DragAction JudgeDrag(const OfferedDragActions& offered, const std::vector<DragItem::Item>& items,
                     const std::vector<String>& admittedTypes)
{
    if (!offered.Link && !offered.Copy)
        return DragAction::None;
    if (items.empty() || !items.front().IsLocalFile)
        return DragAction::None;
    const String& path = items.front().Path;
    if (std::none_of(admittedTypes.begin(), admittedTypes.end(),
                     [&](const String& type) { return FileTypeAdmits(type, path); }))
        return DragAction::None;
    return offered.Link ? DragAction::Link : DragAction::Copy;
}

} // namespace Quorvane
