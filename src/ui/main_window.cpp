#include "main_window.h"

#include "form1.h"
#include "qt_text.h"
#include "window_texts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

MainWindow::MainWindow(const ResultsFolder &results)
    : form1_(new Form1(results.path)), status_(new QLabel(this)) {
    setObjectName("MainWindow");
    const QSize client = form1_->size();
    setCentralWidget(form1_);
    setWindowTitle(form1_->windowTitle());
    setWindowIcon(form1_->windowIcon());
    // Form1 keeps setting its own caption as the run goes; the window shows it.
    connect(form1_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);

    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    status_->setText(Q(results.inDocuments ? window_texts::ResultsInDocuments
                                           : window_texts::ResultsBesideProgram) +
                     QString::fromStdString(results.path));
    connect(form1_, &Form1::ResultsFileWritten, this, [this](const QString &path) {
        status_->setText(Q(window_texts::ResultsFileWritten) + path);
    });

    FitClientArea(client);
    form1_->CenterMainWindow();
}

QString MainWindow::StatusText() const {
    return status_->text();
}

// The window grows by its bars: Form1 keeps its designed client area. The layout is applied at
// once, so the parts stand in their places before the window is first shown.
void MainWindow::FitClientArea(const QSize &client) {
    layout()->activate();
    resize(client + (size() - form1_->size()));
    layout()->setGeometry(rect());
}

void MainWindow::closeEvent(QCloseEvent *event) {
    form1_->Form_Unload();
    event->accept();
}
