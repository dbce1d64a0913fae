// Another program a text is dragged from, as an editor offers its selected text: the drag
// proposes a move (a copy allowed), and what the target answers is printed ("dropped copy",
// "dropped move" or "dropped ignore"), since an editor deletes the text a move took.
// Usage: VRLTextDragSource x y file-with-the-utf8-text. Prints "ready" once its window is on the
// screen, "dragging" when a press begins the drag. It keeps serving the dragged text after the
// drop, and ends when its standard input closes (the test is done with it, or gone).

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class Source : public QWidget {
public:
    explicit Source(QString text) : mText(std::move(text)) { setWindowTitle("VRLTextDragSource"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::yellow);
        painter.drawText(rect(), Qt::AlignCenter, mText.left(40));
        // Painted: the window is mapped and shown where a press reaches it.
        if (!mToldReady) {
            mToldReady = true;
            Say("ready");
        }
    }
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setText(mText);
        // The drag lives on after its end: the window system serves the target's reading of the
        // dropped text from it, whenever the target gets to it.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        Say("dragging");
        const Qt::DropAction answer = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        const char* name = answer == Qt::CopyAction ? "copy" : answer == Qt::MoveAction ? "move" : "ignore";
        std::printf("dropped %s\n", name);
        std::fflush(stdout);
    }

private:
    static void Say(const char* line)
    {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

    QString mText;
    bool mToldReady = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 4)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    Source source(QString::fromUtf8(file.readAll()));
    source.setGeometry(QString(argv[1]).toInt(), QString(argv[2]).toInt(), 160, 80);
    source.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char bytes[64];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });
    return application.exec();
}
