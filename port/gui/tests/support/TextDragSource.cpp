// Another program a text is dragged from, as an editor offers its selected text: the drag
// proposes a move (a copy allowed), and what the target answers is printed ("dropped copy",
// "dropped move" or "dropped ignore"), since an editor deletes the text a move took.
// Usage: VRLTextDragSource x y file-with-the-utf8-text. Prints "ready" once its window shows.

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QString text) : mText(std::move(text))
    {
        setWindowTitle("VRLTextDragSource");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::yellow);
        painter.drawText(rect(), Qt::AlignCenter, mText.left(40));
    }
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setText(mText);
        QDrag drag(this);
        drag.setMimeData(data);
        const Qt::DropAction answer = drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        const char* name = answer == Qt::CopyAction   ? "copy"
                           : answer == Qt::MoveAction ? "move"
                                                      : "ignore";
        std::printf("dropped %s\n", name);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    void showEvent(QShowEvent*) override
    {
        QTimer::singleShot(200, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
    }

private:
    QString mText;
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
    // A drag never started (the test gave up) ends the program all the same.
    QTimer::singleShot(60000, qApp, &QApplication::quit);
    return application.exec();
}
