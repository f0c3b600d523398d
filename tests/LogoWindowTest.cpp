#include "framework/MsgBox.h"
#include "framework/Native.h"
#include "framework/Runtime.h"
#include "framework/Version.h"
#include "resources/Logo.h"
#include "tests/support/Accessible.h"
#include "tests/support/FakeShell.h"
#include "tests/support/Files.h"
#include "tests/support/OpenedWindow.h"
#include "tests/support/TestWindow.h"
#include "window/folder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using namespace Testing;

const String Notice = "Trascina qui una cartella";

TEST(LogoWindow, BeforeOpeningTheWindowBearsItsStoredLayout)
{
    folder::_Initialize();
    Ref<TestWindow> window = BareWindow();
    window->Layout();
    window->CreateControls();
    const QMainWindow& topLevel = NativeAccess::TopLevel(*window);
    const QWidget& content = NativeAccess::Content(*window);
    EXPECT_EQ(window->Width(), 423);
    EXPECT_EQ(window->Height(), 167);
    EXPECT_EQ(content.size(), QSize(423, 167));
    EXPECT_EQ(topLevel.windowTitle(), "Quorvane");
    EXPECT_EQ(window->MinWidth(), 64);
    EXPECT_EQ(window->MaxHeight(), 32000);
    EXPECT_EQ(content.minimumSize(), content.maximumSize()); // not resizeable
    const Qt::WindowFlags flags = topLevel.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    Ref<Canvas> canvas = window->Canvas1();
    EXPECT_EQ(NativeAccess::Widget(*canvas).geometry(), QRect(4, 2, 417, 163));
    EXPECT_TRUE(window->mPicture.IsNil());
    ReleaseImplicitWindows();
    folder::pfolders__Exit();
}

TEST(LogoWindow, OpeningGivesWindowAndCanvasThePicturesSizeAndTheVersionedTitle)
{
    TemporaryHome home;
    home.MakeDropbox();
    OpenedWindow opened;
    const Ref<Window_main>& window = opened.Window();
    ASSERT_TRUE(window->mPicture);
    EXPECT_EQ(window->mPicture->Width(), 300);
    EXPECT_EQ(window->mPicture->Height(), 101);
    EXPECT_EQ(window->Width(), 300);
    EXPECT_EQ(window->Height(), 101);
    // The content holds the canvas whole, at its place.
    EXPECT_EQ(NativeAccess::Content(*window).size(), QSize(304, 103));
    EXPECT_EQ(opened.Canvas().geometry(), QRect(4, 2, 300, 101));
    EXPECT_TRUE(window->Canvas1()->Backdrop() == window->mPicture);
    EXPECT_EQ(window->Title(), "Quorvane V. " QUORVANE_VERSION);
    EXPECT_EQ(opened.TopLevel().windowTitle(), "Quorvane V. " QUORVANE_VERSION);
    EXPECT_TRUE(Window_main::Implicit() == window);
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), home.Dropbox());
}

// The program's application object, with version numbers other than the build's.
class VersionedApp : public App {
public:
    Int32 MajorVersion() const noexcept override { return Major; }
    Int32 MinorVersion() const noexcept override { return Minor; }
    Int32 BugVersion() const noexcept override { return Bug; }

    Int32 Major = 0;
    Int32 Minor = 0;
    Int32 Bug = 0;
};

TEST(LogoWindow, TheTitleCarriesTheApplicationsVersionNumbersJoinedByFullStops)
{
    TemporaryHome home;
    struct Row {
        Int32 major;
        Int32 minor;
        Int32 bug;
        const char* title;
    };
    const Row rows[] = {
        {12, 0, 305, "Quorvane V. 12.0.305"},
        {0, 0, 0, "Quorvane V. 0.0.0"},
        {2147483647, 10, 9, "Quorvane V. 2147483647.10.9"},
    };
    for (const Row& row : rows) {
        Ref<VersionedApp> app = RuntimeNewObject<VersionedApp>();
        app->Major = row.major;
        app->Minor = row.minor;
        app->Bug = row.bug;
        OpenedWindow opened(app);
        EXPECT_EQ(opened.Window()->Title(), row.title);
        EXPECT_EQ(opened.TopLevel().windowTitle().toStdString(), row.title);
    }
}

// The logo as the program carries it.
QImage Logo()
{
    return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(LogoBase64())))
        .convertToFormat(QImage::Format_ARGB32);
}

// The pixel as it shows over the background: blended by its opacity.
QRgb Over(QRgb pixel, QRgb background)
{
    const double opacity = qAlpha(pixel) / 255.0;
    auto blend = [&](int own, int behind) {
        return static_cast<int>(std::lround(own * opacity + behind * (1 - opacity)));
    };
    return qRgb(blend(qRed(pixel), qRed(background)), blend(qGreen(pixel), qGreen(background)),
                blend(qBlue(pixel), qBlue(background)));
}

TEST(LogoWindow, TheWholeLogoShowsToItsRightAndBottomEdges)
{
    TemporaryHome home;
    OpenedWindow opened;
    QWidget& content = NativeAccess::Content(*opened.Window());
    const QImage shown = content.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage logo = Logo();
    const QPoint at = opened.Canvas().pos();
    ASSERT_TRUE(shown.rect().contains(QRect(at, logo.size()))) << "the logo is cut off";
    // The window's background, as it shows in the strip left of the canvas.
    const QRgb background = shown.pixel(0, shown.height() / 2);
    // The logo's own frame runs along its last two columns and rows, partly see-through.
    auto expectShown = [&](int x, int y) {
        const QRgb on = shown.pixel(at.x() + x, at.y() + y);
        const QRgb expected = Over(logo.pixel(x, y), background);
        EXPECT_NEAR(qRed(on), qRed(expected), 2) << "at the logo's pixel " << x << "," << y;
        EXPECT_NEAR(qGreen(on), qGreen(expected), 2) << "at the logo's pixel " << x << "," << y;
        EXPECT_NEAR(qBlue(on), qBlue(expected), 2) << "at the logo's pixel " << x << "," << y;
    };
    for (int y = 0; y < logo.height(); ++y)
        for (int x = logo.width() - 2; x < logo.width(); ++x)
            expectShown(x, y);
    for (int x = 0; x < logo.width(); ++x)
        for (int y = logo.height() - 2; y < logo.height(); ++y)
            expectShown(x, y);
}

struct Placement {
    const char* what;
    QSize window;
    QRect canvas;
    QSize content;
};

TEST(LogoWindow, TheContentHoldsTheCanvasWholeAndTheWindowTellsTheSizeSet)
{
    const Placement rows[] = {
        {"the stored layout, the canvas inside", {423, 167}, {4, 2, 417, 163}, {423, 167}},
        {"the picture's size, the canvas at its place", {300, 101}, {4, 2, 300, 101}, {304, 103}},
        {"a canvas smaller than the window", {300, 101}, {0, 0, 100, 50}, {300, 101}},
        {"a canvas wider than the window alone", {100, 100}, {10, 20, 200, 30}, {210, 100}},
        {"a canvas taller than the window alone", {100, 100}, {5, 5, 20, 300}, {100, 305}},
    };
    folder::_Initialize();
    for (const Placement& row : rows) {
        SCOPED_TRACE(row.what);
        Ref<TestWindow> window = BareWindow();
        window->Layout();
        window->CreateControls();
        window->Width(row.window.width());
        window->Height(row.window.height());
        Ref<Canvas> canvas = window->Canvas1();
        canvas->Left(row.canvas.left());
        canvas->Top(row.canvas.top());
        canvas->Width(row.canvas.width());
        canvas->Height(row.canvas.height());
        EXPECT_EQ(NativeAccess::Content(*window).size(), row.content);
        EXPECT_EQ(NativeAccess::Widget(*canvas).geometry(), row.canvas);
        EXPECT_EQ(window->Width(), row.window.width());
        EXPECT_EQ(window->Height(), row.window.height());
        ReleaseImplicitWindows();
    }
    folder::pfolders__Exit();
}

struct CanvasWidth {
    const char* what;
    int width;
};

TEST(LogoWindow, TheWindowsTreeNamesTheDropTargetByTheWholeNoticeItDraws)
{
    const CanvasWidth rows[] = {
        {"the notice drawn whole", 300},
        {"the notice shortened to fit a narrow canvas", 110},
    };
    for (const CanvasWidth& row : rows) {
        SCOPED_TRACE(row.what);
        TemporaryHome home;
        OpenedWindow opened;
        QWidget& canvas = opened.Canvas();
        opened.Window()->Canvas1()->Width(row.width);
        canvas.repaint();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&opened.TopLevel());
        ASSERT_NE(window, nullptr);
        const std::vector<QAccessibleInterface*> tree = AccessibleBelow(*window);
        auto isTheCanvas = [&](QAccessibleInterface* below) { return below->object() == &canvas; };
        const auto target = std::find_if(tree.begin(), tree.end(), isTheCanvas);
        ASSERT_NE(target, tree.end()) << "the drop target is not in the window's tree";
        EXPECT_EQ(FromQString((*target)->text(QAccessible::Name)), Notice);
        EXPECT_EQ(FromQString((*target)->text(QAccessible::Description)), Notice);
        EXPECT_EQ((*target)->role(), QAccessible::Canvas);
    }
}

TEST(LogoWindow, ADiscoveryMessageAtOpeningComesWhileTheTitleIsStillTheStoredOne)
{
    TemporaryHome home;
    FakeShell shell("", "~/Dropbox/");
    std::vector<String> titles;
    MessageBoxWatcher previous = SetMessageBoxWatcher([&titles](const String&) {
        titles.push_back(_GetImplicitWindow("Window_main.Window_main")->Title());
    });
    {
        OpenedWindow opened;
        EXPECT_EQ(titles, (std::vector<String>{"Quorvane"}));
        EXPECT_EQ(opened.Window()->Title(), "Quorvane V. " QUORVANE_VERSION);
    }
    SetMessageBoxWatcher(std::move(previous));
}

// What the canvas should show: the logo, then the notice shortened to fit, from x on baseline 15.
QImage Expected(QSize size, const QFont& font, int x, int wrapWidth)
{
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setFont(font);
    painter.drawImage(0, 0, Logo());
    painter.drawText(x, 15,
                     painter.fontMetrics().elidedText(QString::fromStdString(Notice),
                                                      Qt::ElideRight, wrapWidth));
    return expected;
}

QImage Rendered(QWidget& canvas)
{
    QImage rendered(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    canvas.render(&rendered, QPoint(), QRegion(), QWidget::RenderFlags());
    return rendered;
}

TEST(LogoWindow, PaintDrawsTheNoticeOverTheLogoPlacedByTheCanvasHeight)
{
    TemporaryHome home;
    OpenedWindow opened;
    QWidget& canvas = opened.Canvas();

    const QImage logoAlone = Expected(canvas.size(), canvas.font(), 0, 0);
    const QImage at81 = Expected(canvas.size(), canvas.font(), 81, 280);
    ASSERT_NE(at81, logoAlone) << "no font draws the notice";
    EXPECT_EQ(Rendered(canvas), at81);

    opened.Window()->Canvas1()->Width(400);
    opened.Window()->Canvas1()->Height(150);
    EXPECT_EQ(canvas.geometry(), QRect(4, 2, 400, 150));
    EXPECT_EQ(Rendered(canvas), Expected(canvas.size(), canvas.font(), 130, 380));
}

// The relative luminance of a colour, as the Web Content Accessibility Guidelines define it.
double Luminance(QRgb colour)
{
    auto linear = [](int component) {
        const double value = component / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

// The contrast ratio of two colours, as the same guidelines count it: from 1 to 21.
double Contrast(QRgb one, QRgb other)
{
    const double first = Luminance(one);
    const double second = Luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct Theme {
    const char* what;
    QColor window;
    QColor text;
};

TEST(LogoWindow, TheNoticeStandsOutFromTheLogoWhateverTheThemesColours)
{
    const Theme rows[] = {
        {"a dark theme: light text on a dark window", QColor(0x242424), QColor(0xeeeeec)},
        {"text as light as the logo's own background", QColor(0xffffff), QColor(0xfcfdff)},
        {"a light theme: dark text on a light window", QColor(0xf6f5f4), QColor(0x2e3436)},
    };
    const QPalette saved = QApplication::palette();
    const QImage logo = Logo();
    for (const Theme& row : rows) {
        SCOPED_TRACE(row.what);
        QPalette theme = saved;
        theme.setColor(QPalette::Window, row.window);
        theme.setColor(QPalette::Base, row.window);
        theme.setColor(QPalette::WindowText, row.text);
        theme.setColor(QPalette::Text, row.text);
        QApplication::setPalette(theme);
        TemporaryHome home;
        OpenedWindow opened;
        // Glyphs drawn without smoothing: each of their pixels is the text's own colour.
        QFont sharp = opened.Canvas().font();
        sharp.setStyleStrategy(QFont::NoAntialias);
        opened.Canvas().setFont(sharp);
        const QImage drawn = Rendered(opened.Canvas()).convertToFormat(QImage::Format_ARGB32);
        // The notice's pixels are those that the drawing changed over the logo's opaque pixels.
        QRect notice;
        std::vector<QRgb> ink;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                if (qAlpha(logo.pixel(x, y)) == 255 && drawn.pixel(x, y) != logo.pixel(x, y)) {
                    notice |= QRect(x, y, 1, 1);
                    if (std::find(ink.begin(), ink.end(), drawn.pixel(x, y)) == ink.end())
                        ink.push_back(drawn.pixel(x, y));
                }
        ASSERT_FALSE(notice.isEmpty()) << "no notice was drawn";
        // Every colour of the glyphs against every pixel of the logo around them.
        double weakest = 21;
        for (int y = notice.top(); y <= notice.bottom(); ++y)
            for (int x = notice.left(); x <= notice.right(); ++x)
                for (const QRgb glyph : ink)
                    weakest = std::min(weakest, Contrast(glyph, logo.pixel(x, y)));
        // 4.5 to 1: the least that the guidelines ask of text of this size.
        EXPECT_GE(weakest, 4.5);
    }
    QApplication::setPalette(saved);
}

TEST(LogoWindow, ClosingTheWindowQuitsTheApplication)
{
    TemporaryHome home;
    OpenedWindow opened;
    EXPECT_FALSE(QuitRequested());
    opened.TopLevel().close();
    EXPECT_TRUE(QuitRequested());
    EXPECT_FALSE(TakeCarriedException());
}

} // namespace
} // namespace Quorvane
