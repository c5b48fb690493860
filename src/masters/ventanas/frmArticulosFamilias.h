#pragma once
// The further families of one article, besides its own, edited in a grid of
// family codes and names: F4 searches a family, Enter on a code checks it,
// rows are inserted and deleted, and the save replaces the article's rows in
// one transaction after checking every code. Every way out asks to save.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTimer;
class QToolBar;

namespace brv {

class RejillaEditable;

class frmArticulosFamilias : public QDialog {
    Q_OBJECT

public:
    explicit frmArticulosFamilias(QWidget* padre = nullptr);
    ~frmArticulosFamilias() override;

    // Inputs, set by the opener before the window is shown.
    QString ArticuloPadre;
    QString DescripcionPadre;

    enum Columna { ColFamilia, ColNombre };

    QToolBar* toolFichero = nullptr;
    RejillaEditable* gridArticulos = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr;
    std::array<QLabel*, 2> etiNombre{};
    QTimer* timerBuscar = nullptr;

    bool Modificado() const { return modificado_; }
    bool CargaCorrecta() const { return cargado_; }

    void CargarFamiliasArticulo();
    void GuardarCambios();
    void CancelarCambios();
    void CerrarVentana();
    void Imprimir();
    void InsertarFila();
    void EliminarFila();
    // The code typed into a row, checked after Enter: the family's name beside it, or the row blank again.
    bool ValidarFamilia(int fila);
    // F4 on a code: the family search.
    void BuscarFamilia();
    bool PreguntarGuardarCambios();
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void marcarModificado();
    bool teclaVentana(QKeyEvent* evento);
    void escribirCelda(int fila, int columna, const QString& texto);

    bool modificado_ = false;
    bool cargado_ = false;
    bool leido_ = false;
    bool tablaConFilas_ = false;
    bool confirmar_ = false; // Enter was pressed in the code editor
    int rellenando_ = 0;
};

} // namespace brv
