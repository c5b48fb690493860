#pragma once
// The components of one composite article, edited in a modal window opened
// from the article window: which article each line holds (or only a text),
// in which quantity and at which price, their totals in both currencies,
// three options kept on the composite's own article, printing, and the
// total handed back as one of the nine prices of the article window that
// opened it (and of no other). Lines and options are written together in
// one transaction; a composite never holds itself or another composite.

#include "masters/modArticulosCompuestos.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;

namespace brv {

class RejillaEditable;
class frmArticulos;

class frmArticulosCompuestos : public QDialog {
    Q_OBJECT

public:
    // The article window that opens this one: the only one the total reaches.
    explicit frmArticulosCompuestos(frmArticulos* abridor, QWidget* padre = nullptr);
    ~frmArticulosCompuestos() override;

    // Inputs, set by the opener before the window is shown.
    QString ArticuloPadre;
    QString DescripcionPadre;

    // Controls.
    QToolBar* toolFichero = nullptr;
    std::array<QLabel*, 8> etiNombre{}; // 0 reference, 1 description, 2 quantity total, 7 amount total
    QLabel* etiEuro7 = nullptr;         // the total in the second currency
    QLabel* picMoneda7 = nullptr;       // that currency's sign
    RejillaEditable* gridArticulos = nullptr;
    QPushButton *btnArtNuevo = nullptr, *btnArtEliminar = nullptr, *btnAjustar = nullptr;
    QComboBox* comPVP = nullptr;
    QCheckBox *chkDetalle = nullptr, *Chk_PrecioPorArticulo = nullptr, *Chk_ActualizarPrecioPorArticulo = nullptr;
    QTimer* timerBuscar = nullptr;

    enum Columna { ColReferencia, ColDescripcion, ColCantidad, ColPrecio, ColImporte };

    bool Modificado() const { return modificado_; }
    bool CargaCorrecta() const { return cargado_; }

    // Shows the composite's stored lines and options (done when the window is shown).
    void lee_registro();
    void limpia_todo();
    // The commands.
    void guarda_registro();
    void cancela_registro();
    void cierra_ventana();
    void imprimir();
    void btnAjustar_Click();
    // The grid.
    bool busca_articulo(const QString& referencia);
    void nueva_linea();
    void borra_linea();
    void calcula_totales();
    // F4 on the reference: the search, one article or several at once.
    void BuscarComponentes();
    // F9: the quantity of the current line, asked for.
    void PedirCantidad();
    // The grid as lines, and the options as ticked.
    std::vector<LineaCompuesto> Lineas() const;
    OpcionesCompuesto Opciones() const;
    // The closing question: true keeps the window open.
    bool PreguntarGuardarCambios();
    // Escape and the close box: the same question as every way out.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<frmArticulos> abridor_;
    bool modificado_ = false;
    bool cargado_ = false;
    bool leido_ = false;
    bool teniaFilas_ = false;
    bool confirmar_ = false; // Enter was pressed in the reference editor
    int rellenando_ = 0;
    QString textoModificado_;

    void marcarModificado();
    void celdaCambiada(int fila, int columna);
    bool teclaEditor(QKeyEvent* evento);
    bool teclaVentana(QKeyEvent* evento);
    void escribirCelda(int fila, int columna, const QString& texto);
    void ponerLineas(const std::vector<LineaCompuestoGuardada>& lineas);
};

} // namespace brv
