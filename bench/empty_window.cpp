// The start-up benchmark's yardstick: the least a Qt Widgets program can do to put a window
// of a given size on the screen. An empty top-level QWidget, shown at once.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelvar-empty-window WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "zelvar-empty-window: WIDTH and HEIGHT must be positive whole numbers\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(width, height);
    window.show();
    return QApplication::exec();
}
