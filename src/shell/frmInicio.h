#pragma once
// The splash window: the first window of a run, shown modally before the
// main window. Its load prepares the process (error ignoring, the current
// folder, the updater), shows the version and the start picture, and it
// closes after 5000 ms or at once on a click or a key.

#include <QDialog>

class QLabel;
class QTimer;

namespace brv {

class frmInicio : public QDialog {
public:
    explicit frmInicio(QWidget* padre = nullptr);

    QLabel* lblVersion;
    QTimer* Timer1;

    // The load: may throw while errors are not ignored (the start then ends
    // in the standard error box).
    void Form_Load();
    // Whether a picture is shown (the built-in one or the installation's).
    bool TienePicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void on_Timer1_timeout();
    void cerrarYa();
    void cargarGrafico();
    QPixmap picture_;
};

// The splash of the start-up routine: created, loaded and shown modally.
void MostrarInicio();

// The built-in start picture, drawn at run time.
QPixmap DibujoInicio(QSize tamano);

} // namespace brv
