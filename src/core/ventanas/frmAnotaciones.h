#pragma once
// The notes attached to one record of a master table. The caller sets
// `fichero` (the master table) and `codigo` (the record's code), and the
// company database, then shows the dialog modally; its effect is the table
// "Anotaciones".

#include "platform/dao/Dao.h"

#include <QDialog>

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace brv {

class RejillaEditable;

class frmAnotaciones : public QDialog {

public:
    explicit frmAnotaciones(QWidget* padre = nullptr);

    // Inputs.
    QString fichero;
    QString codigo;
    // The open company database.
    // TODO(BaseDatosEmpresaAbierta): take the shared company connection when it lands.
    dao::Database BaseDatos;

    QToolBar* toolFichero;
    QLabel* Label2;
    QLabel* Label3;
    std::vector<QLabel*> etiNombre;
    RejillaEditable* gridArticulos;
    QPushButton* btnArtNuevo;
    QPushButton* btnArtEliminar;
    QPushButton* btnTeclado;
    QLineEdit* txtEdit() const;
    QAction* boton(const QString& clave) const;

    bool Modificado() const { return modificado_; }
    bool cargado() const { return cargado_; }

    void CargarAnotaciones();
    // Writes the grid to the table; false (after the standard error box) when it failed.
    bool GuardarAnotaciones();
    void GuardarCambiosAnotaciones();
    void CancelarCambiosAnotaciones();
    void InsertarLineaAnotacion();
    void EliminarLineaAnotacion();
    // The question on close; false when the close is cancelled.
    bool PreguntarGuardarAnotaciones();
    void limpia_todo();

public slots:
    void on_toolFichero_buttonClicked(const QString& clave);
    void on_btnArtNuevo_clicked();
    void on_btnArtEliminar_clicked();
    void on_btnTeclado_clicked();
    void on_gridArticulos_cellClicked(int fila, int columna);
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void PrepararRejillaAnotaciones();
    void PrepararTextosAnotaciones();
    void MarcarModificado();
    void HabilitarGuardarCancelar(bool si);
    bool teclaPrevia(QKeyEvent* tecla);

    bool cargado_ = false;
    bool mostrada_ = false;
    bool tablaConFilas_ = false;
    bool modificado_ = false;
    int filaRecordada_ = 0;
    int columnaRecordada_ = 0;
};

} // namespace brv
