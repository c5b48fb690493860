#pragma once
// What the two record windows of the cash desk (tills, and cash income and
// expenses) add to the record-window base in the same way: the multi-line
// notes field `bdCampo(n)` with the tag "ULTIMO" (Enter inside a written
// note starts a new line; Enter on an empty one asks to save), the
// on-screen keyboard over whichever field had the focus last, notes
// included, the amount shown beside a field in the other currency, and the
// print button with the menu of the table's print formats. The receipts
// and payments window of the treasury is built the same way.

#include "ui/VentanaFichero.h"

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace brv {

class VentanaFicheroCaja : public VentanaFichero {
    Q_OBJECT

public:
    ~VentanaFicheroCaja() override;
    // The notes field: `bdCampo(indiceNotas())`, the last field of the record.
    QPlainTextEdit* Observaciones = nullptr;
    int indiceNotas() const { return indiceNotas_; }
    // The field that had the focus last; -1 for none yet.
    int CampoActual() const { return campoActual_; }
    // The print formats of the table, each "code - description", lowest code first.
    QMenu* menuImprimir = nullptr;
    // Beside the amount: its value in the other currency and that currency's
    // name (with dual currency alone); and the note shown while a cash
    // closing has counted the record.
    QLabel* etiEuro1 = nullptr;
    QLabel* picMoneda1 = nullptr;
    QLabel* etiCerrado = nullptr;

protected:
    VentanaFicheroCaja(DescripcionFichero descripcion, QWidget* padre = nullptr);

    // Creates the notes field with its caption in the grid, from that row on.
    void crearNotas(int indice, QGridLayout* rejilla, int fila);
    void leerNotas(const dao::Recordset& rs);
    void escribirNotas(dao::Recordset& rs);
    // The Enter of the notes field; true when the key was used.
    bool teclaNotas(QKeyEvent* evento);
    // After the save that Enter on the last field asked for.
    virtual void despuesDeGuardarConIntro() {}
    // The on-screen keyboard over the field that had the focus last.
    virtual void tecladoCaja();
    // A field of the window was left for another control of the window.
    virtual void campoAbandonado(int /*indice*/) {}

    // Focus of a field (entering true, leaving false), seen once per event.
    virtual void focoCampo(QWidget* control, bool entra, Qt::FocusReason razon);
    // Watches the focus of a control of the window's own.
    void vigilarFoco(QWidget* control);

    // The toolbar button "imprimir" with its menu of the table's print
    // formats, and a separator after it, before the button of key `antes`.
    // The button prints with the first format, an entry of the menu with
    // its own. Answers the button.
    QAction* crearBotonImprimir(const QString& antes);
    // Prints the shown record with the format "code - description" through
    // the print dialog: nothing for an empty text; while a new record is
    // being entered, `textoEnAlta` is told instead; the save question first.
    void imprimirConFormato(const QString& formato, const QString& textoEnAlta);
    // The first format of the menu; nothing when the table has none.
    QString primerFormato() const;

    // A sunken label that shows a looked-up name or figure beside a field.
    static QLabel* Recuadro(QWidget* pagina, const QString& nombre);
    // Creates etiEuro1 (at least `ancho` pixels wide), picMoneda1 and etiCerrado on the page.
    void crearEtiquetasImporte(QWidget* pagina, int ancho);
    // The amount field `importe` (right-aligned, amount keys, its other
    // currency shown as it changes) and the number field `numero`, whose
    // text the window itself writes is the number it proposes.
    void prepararImporteYNumero(int numero, int importe);
    // Shows the amount in the other currency (after the shown currency changed).
    void mostrarOtraMoneda();
    // The currency of the amount shown, and the number proposed for a new record.
    int monedaMostrada = 2;
    QString numeroPropuesto;
    // The amount typed, held in currency `moneda`, in the other currency
    // (`valor`) and that currency's name (`nombre`), with dual currency.
    static void MostrarEnOtraMoneda(QLabel* valor, QLabel* nombre, const QString& importe, int moneda);
    // An amount field left with a number in it: written with the decimals
    // of its currency.
    static void FormatearImporteAlSalir(QLineEdit* importe, int moneda);

private:
    int indiceImporte_ = -1;
    int indiceNotas_ = -1;
    int campoActual_ = -1;
    QObject* filtroFoco_ = nullptr;
    QWidget* controlDeCampo(int indice) const;
};

// Whether the focus left the control for another control of its own form
// (not for another window, a menu or a box).
bool SaleDelCampo(QWidget* control);

} // namespace brv
