// The floor of Setup's start-up: a plain Qt tree window showing the rows of
// the tree file named on the command line, painted once; it reports as
// FirstPaintReport.h says, as the measured programs do.
#include "FirstPaintReport.h"
#include "QtTreeFloor.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    auto tree = bench_tree::StartQtTree(&frame, argv[1], 240, 600);
    bench_tree::ReportFirstPaint();
    return app.exec();
}
