#pragma once
// The question dialog with one masked answer field (frmPreguntaContraseña;
// the class name is kept to plain letters so that every compiler and tool
// takes it). Opened through PreguntarTexto
// (core/DialogosComunes.h); a new dialog for every question.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

class frmPreguntaContrasena : public QDialog {
    Q_OBJECT
public:
    explicit frmPreguntaContrasena(QWidget* padre = nullptr);

    // Inputs.
    QString pregunta;
    QString titulo;
    QString defecto;
    // Outputs: Eleccion is true when one of the two buttons closed the dialog.
    QString Resultado1;
    bool Eleccion = false;
    // True only when "Cancelar" closed the dialog (Resultado1 then reads "esnulo").
    bool Cancelada = false;

    void limpia_todo();

    QLabel* etiPregunta;
    QLineEdit* texRespuesta;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;
    QPushButton* btnTeclado;

public slots:
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();
    void on_btnTeclado_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool teclaPrevia(QKeyEvent* tecla);
    bool cargado_ = false;
};

} // namespace brv
