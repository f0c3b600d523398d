#include "framework/Graphics.h"

#include "framework/MemoryBlock.h"
#include "framework/Native.h"

#include <QFontMetrics>

#include <cmath>

namespace Quorvane {

namespace {

// The relative luminance of a colour of the sRGB space: 0 for black, 1 for white.
double Luminance(const QColor& colour)
{
    auto linear = [](double component) {
        return component <= 0.04045 ? component / 12.92
                                    : std::pow((component + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The pixel as it shows over the colour behind it.
QColor Over(const QColor& pixel, const QColor& behind)
{
    const float opacity = pixel.alphaF();
    auto blend = [opacity](float own, float under) {
        return own * opacity + under * (1 - opacity);
    };
    return QColor::fromRgbF(blend(pixel.redF(), behind.redF()),
                            blend(pixel.greenF(), behind.greenF()),
                            blend(pixel.blueF(), behind.blueF()));
}

// The colour that text drawn over the area of the backdrop stands out in most: black or white,
// whichever contrasts more with the backdrop's mean luminance there. The backdrop is seen over the
// colour behind it, which alone shows in the area's part outside the backdrop.
QColor ReadableOver(const QImage& backdrop, const QRect& area, const QColor& behind)
{
    if (area.isEmpty())
        return Qt::black;
    double total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            total +=
                Luminance(backdrop.valid(x, y) ? Over(backdrop.pixelColor(x, y), behind) : behind);
    const double mean = total / (static_cast<double>(area.width()) * area.height());
    // Contrast ratios as the Web Content Accessibility Guidelines count them.
    const double againstBlack = (mean + 0.05) / 0.05;
    const double againstWhite = 1.05 / (mean + 0.05);
    return againstBlack >= againstWhite ? Qt::black : Qt::white;
}

} // namespace

struct Picture::Native {
    QImage image;
};

Picture::Picture() : m_native(std::make_unique<Native>()) {}
Picture::~Picture() = default;

const ClassDescription& Picture::Description()
{
    static const ClassDescription& description =
        RuntimeNewClass({.Name = "Picture",
                         .Base = &Object::Description(),
                         .Methods = {"FromData", "Width", "Height"}});
    return description;
}

Ref<Picture> Picture::FromData(const Ref<MemoryBlock>& data)
{
    const String& bytes = data->Bytes();
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "PNG"))
        return {};
    auto picture = RuntimeNewObject<Picture>();
    picture->m_native->image = std::move(image);
    return picture;
}

Int32 Picture::Width() const
{
    return m_native->image.width();
}

Int32 Picture::Height() const
{
    return m_native->image.height();
}

const ClassDescription& Rect::Description()
{
    static const ClassDescription& description =
        RuntimeNewClass({.Name = "Quorvane.Rect",
                         .Base = &Object::Description(),
                         .Methods = {"Left", "Top", "Width", "Height"}});
    return description;
}

Ref<Rect> Rect::New(Int32 left, Int32 top, Int32 width, Int32 height)
{
    auto rect = RuntimeNewObject<Rect>();
    rect->m_left = left;
    rect->m_top = top;
    rect->m_width = width;
    rect->m_height = height;
    return rect;
}

struct Graphics::Native {
    QPainter* painter = nullptr;
    // The picture the drawing stands on, and the colour that shows through it; none when the
    // drawing stands on the theme's background.
    const QImage* backdrop = nullptr;
    QColor behind;
    std::vector<QString> drawn;
};

Graphics::Graphics() : m_native(std::make_unique<Native>()) {}
Graphics::~Graphics() = default;

const ClassDescription& Graphics::Description()
{
    static const ClassDescription& description = RuntimeNewClass(
        {.Name = "Graphics", .Base = &Object::Description(), .Methods = {"DrawString"}});
    return description;
}

void Graphics::DrawString(const String& text, Int32 x, Int32 y, Int32 wrapWidth, Boolean condense)
{
    QPainter* painter = m_native->painter;
    if (!painter)
        throw UnsupportedOperationException("A Graphics is drawn on only during its Paint.");
    if (!condense || wrapWidth <= 0)
        throw UnsupportedOperationException(
            "DrawString draws only condensed text, shortened to fit a width above 0.");
    const QString whole = ToQString(text);
    const QString shown = painter->fontMetrics().elidedText(whole, Qt::ElideRight, wrapWidth);
    m_native->drawn.push_back(whole);
    if (!m_native->backdrop) {
        painter->drawText(x, y, shown);
        return;
    }
    // The theme's text colour is chosen for the theme's background, not for a picture: over a
    // backdrop, the text takes the colour that stands out from the picture under it.
    const QRect area = painter->fontMetrics().boundingRect(shown).translated(x, y);
    painter->save();
    painter->setPen(ReadableOver(*m_native->backdrop, area, m_native->behind));
    painter->drawText(x, y, shown);
    painter->restore();
}

const QImage& NativeAccess::Image(const Picture& picture)
{
    return picture.m_native->image;
}

Ref<Graphics> NativeAccess::GraphicsOn(QPainter& painter, const QImage* backdrop,
                                       const QColor& behind)
{
    auto graphics = RuntimeNewObject<Graphics>();
    graphics->m_native->painter = &painter;
    graphics->m_native->backdrop = backdrop;
    graphics->m_native->behind = behind;
    return graphics;
}

const std::vector<QString>& NativeAccess::DrawnTexts(const Graphics& graphics)
{
    return graphics.m_native->drawn;
}

void NativeAccess::Detach(Graphics& graphics)
{
    graphics.m_native->painter = nullptr;
    graphics.m_native->backdrop = nullptr;
}

} // namespace Quorvane
