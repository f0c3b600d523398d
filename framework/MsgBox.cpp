#include "framework/MsgBox.h"

#include "framework/Native.h"
#include "framework/Version.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace Quorvane {

namespace {

MessageBoxWatcher& Watcher()
{
    static MessageBoxWatcher watcher;
    return watcher;
}

// The widest a box's text runs before it wraps, in pixels; less on a narrower screen.
constexpr int LineWidthLimit = 560;

// The text laid out in lines at most width wide: at word boundaries, and inside a word only where
// the word is longer than a line, so that a long path shows whole; each line of the text starts a
// new paragraph below the one before.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, qreal width)
    {
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        qsizetype start = 0;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            auto made = std::make_unique<QTextLayout>(paragraph, font);
            QTextLayout& layout = *made;
            m_paragraphs.push_back({start, std::move(made)});
            start += paragraph.size() + 1;
            layout.setTextOption(wrapping);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, m_height));
                m_height += line.height();
            }
            layout.endLayout();
        }
    }

    // The height the lines take.
    int Height() const { return static_cast<int>(std::ceil(m_height)); }

    // Draws the lines with the painter's pen.
    void Draw(QPainter& painter) const
    {
        for (const Paragraph& paragraph : m_paragraphs)
            paragraph.layout->draw(&painter, QPointF(0, 0));
    }

    // Where the character at the offset of the text stands; an empty rectangle for an offset
    // outside the text.
    QRect CharacterRect(qsizetype offset) const
    {
        for (const Paragraph& paragraph : m_paragraphs) {
            // A paragraph's offsets run to its line end, which stands after its last character.
            const int at = static_cast<int>(offset - paragraph.start);
            const int length = static_cast<int>(paragraph.layout->text().size());
            if (at < 0 || at > length)
                continue;
            const QTextLine line = paragraph.layout->lineForTextPosition(at);
            if (!line.isValid())
                return {};
            const qreal left = line.cursorToX(at);
            const qreal right = at < length ? line.cursorToX(at + 1) : left;
            return QRectF(left, line.y(), std::max<qreal>(right - left, 1), line.height())
                .toAlignedRect();
        }
        return {};
    }

    // The offset of the character at the point; -1 where the text has none.
    qsizetype OffsetAt(QPointF point) const
    {
        for (const Paragraph& paragraph : m_paragraphs)
            for (int index = 0; index < paragraph.layout->lineCount(); ++index) {
                const QTextLine line = paragraph.layout->lineAt(index);
                const bool onLine = point.y() >= line.y() && point.y() < line.y() + line.height() &&
                                    point.x() >= 0 && point.x() < line.naturalTextWidth();
                if (onLine)
                    return paragraph.start +
                           line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
            }
        return -1;
    }

private:
    struct Paragraph {
        qsizetype start;
        std::unique_ptr<QTextLayout> layout;
    };
    std::vector<Paragraph> m_paragraphs;
    qreal m_height = 0;
};

// The width of the text's longest line, unwrapped.
int NaturalWidth(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    return static_cast<int>(std::ceil(widest));
}

// The text of a box, wrapped as WrappedText wraps it.
class BoxText final : public QWidget {
public:
    explicit BoxText(QString text) : m_text(std::move(text))
    {
        setObjectName(QStringLiteral("text"));
    }

    const QString& Text() const { return m_text; }

    QSize Fitting(int widthLimit) const
    {
        const int width = std::min(NaturalWidth(m_text, font()), widthLimit);
        return {width, WrappedText(m_text, font(), width).Height()};
    }

    // The text as it is laid out at the widget's width.
    WrappedText Laid() const { return WrappedText(m_text, font(), width()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        Laid().Draw(painter);
    }

private:
    QString m_text;
};

// What assistive technology reads of a box's text: a label whose name is the whole text, as the
// label of a standard message box, and whose text it reads character by character and finds on
// screen, as a reader of the screen does.
class AccessibleBoxText final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleBoxText(BoxText& text) : QAccessibleWidget(&text, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Label().Text() : QAccessibleWidget::text(kind);
    }

    // The text cannot be selected and has no cursor: these tell and change nothing.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        const QString& whole = Label().Text();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
        const qsizetype end =
            endOffset < 0 ? whole.size() : std::clamp<qsizetype>(endOffset, start, whole.size());
        return whole.mid(start, end - start);
    }

    int characterCount() const override { return static_cast<int>(Label().Text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect place = Label().Laid().CharacterRect(offset);
        return place.isEmpty() ? QRect() : place.translated(widget()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(Label().Laid().OffsetAt(widget()->mapFromGlobal(point)));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // A text taller than the screen stands in a scroll area, the parent of its viewport.
        QWidget* viewport = widget()->parentWidget();
        auto* scrolled = viewport ? dynamic_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        if (!scrolled)
            return;
        const WrappedText laid = Label().Laid();
        const QRect wanted = laid.CharacterRect(startIndex)
                                 .united(laid.CharacterRect(std::max(startIndex, endIndex - 1)));
        scrolled->ensureVisible(wanted.center().x(), wanted.center().y(), 0, wanted.height() / 2);
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const BoxText& Label() const { return *static_cast<const BoxText*>(widget()); }
};

// A modal box that shows one text whole, with one OK button, and copies the text with the copy
// key, as message boxes do.
class MessageBox final : public QDialog {
public:
    explicit MessageBox(const String& text) : m_text(ToQString(text))
    {
        setWindowTitle(QStringLiteral(QUORVANE_DISPLAY_NAME));
        setModal(true);
        auto* layout = new QVBoxLayout(this); // each widget belongs to the box from here on
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* shown = new BoxText(m_text);
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1024, 768);
        const QSize fitting = shown->Fitting(std::min(LineWidthLimit, screen.width() * 3 / 4));
        shown->setFixedSize(fitting);
        // A text taller than the screen leaves room for the button and the frame, and scrolls.
        const int heightLimit = screen.height() * 3 / 4;
        if (fitting.height() > heightLimit) {
            auto* scrolled = new QScrollArea;
            scrolled->setFrameShape(QFrame::NoFrame);
            scrolled->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scrolled->setWidget(shown);
            scrolled->setFixedSize(
                fitting.width() + scrolled->verticalScrollBar()->sizeHint().width(), heightLimit);
            layout->addWidget(scrolled);
        } else {
            layout->addWidget(shown);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
        buttons->setCenterButtons(
            style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        buttons->button(QDialogButtonBox::Ok)->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(m_text);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QString m_text;
};

// Makes the accessible interfaces of a box and of its text; nothing for any other object.
QAccessibleInterface* AccessibleOfBox(const QString&, QObject* object)
{
    // Qt's accessibility keeps the interface it is given, and deletes it with the object.
    if (auto* text = dynamic_cast<BoxText*>(object))
        return new AccessibleBoxText(*text);
    if (auto* box = dynamic_cast<MessageBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

std::unique_ptr<QDialog> NewMessageBox(const String& text)
{
    // Assistive technology sees a box as an alert and its text as a label, as it sees a standard
    // message box.
    static const bool accessible = (QAccessible::installFactory(&AccessibleOfBox), true);
    (void)accessible;
    return std::make_unique<MessageBox>(text);
}

void MsgBox(const String& text)
{
    RequireMainThread();
    const std::unique_ptr<QDialog> box = NewMessageBox(text);
    std::exception_ptr watcherFailure;
    if (MessageBoxWatcher watcher = Watcher()) {
        // Runs inside the box's own event loop, so the box is on screen when the watcher looks.
        RunLater(box.get(), [&box, &watcherFailure, watcher, text] {
            try {
                watcher(text);
            } catch (...) {
                watcherFailure = std::current_exception();
            }
            box->accept();
        });
    }
    box->exec();
    if (watcherFailure)
        std::rethrow_exception(watcherFailure);
}

MessageBoxWatcher SetMessageBoxWatcher(MessageBoxWatcher watcher)
{
    return std::exchange(Watcher(), std::move(watcher));
}

} // namespace Quorvane
