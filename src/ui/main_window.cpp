#include "main_window.h"

#include "form1.h"
#include "qt_text.h"
#include "window_texts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

// A line that shows its whole text where it fits; a longer one loses its middle (a path keeps
// its start and its file name), and the tooltip holds all of it. It never widens the window.
class StatusLine : public QLabel {
public:
    using QLabel::QLabel;
    void SetWholeText(const QString &text) {
        whole_ = text;
        setToolTip(text);
        Elide();
    }
    const QString &WholeText() const { return whole_; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::resizeEvent(event);
        Elide();
    }

private:
    void Elide() {
        setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width()));
    }
    QString whole_;
};

MainWindow::MainWindow(const ResultsFolder &results)
    : form1_(new Form1(results.path)), status_(new StatusLine(this)) {
    setObjectName("MainWindow");
    const QSize client = form1_->size();
    setCentralWidget(form1_);
    setWindowTitle(form1_->windowTitle());
    setWindowIcon(form1_->windowIcon());
    // Form1 keeps setting its own caption as the run goes; the window shows it.
    connect(form1_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);

    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    status_->SetWholeText(Q(results.inDocuments ? window_texts::ResultsInDocuments
                                                : window_texts::ResultsBesideProgram) +
                          QString::fromStdString(results.path));
    connect(form1_, &Form1::ResultsFileWritten, this, [this](const QString &path) {
        status_->SetWholeText(Q(window_texts::ResultsFileWritten) + path);
    });

    FitClientArea(client);
    form1_->CenterMainWindow();
}

QString MainWindow::StatusText() const {
    return status_->WholeText();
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
