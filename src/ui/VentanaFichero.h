#pragma once
// The record window: one record of a table at a time, with the tab control
// `tabFichero`, the keyed toolbar `toolFichero`, the field array `bdCampo`
// with its captions `etiCampo`, the list of every record `lvLista`, the
// add and modified states, the save question before the shown record is
// left, navigation and seek on the table's first index, the rights of the
// record's area, the opening properties `AltaRapida`, `CreandoAlta` and
// `CodigoBusqueda` applied at every activation, the shared key map and the
// status-bar hints composed from the record's noun.
//
// A concrete window hands the base a DescripcionFichero (table, fields,
// list columns, words, right area, options) and overrides only the hooks
// that its own record needs. The rules without widgets are in
// ui/LogicaFichero.h.

#include "ui/CursorFichero.h"
#include "ui/LogicaFichero.h"
#include "ui/ModeloListaFichero.h"

#include "platform/dao/Dao.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

namespace brv {

class ActivacionVentana;

// A field of the record: `bdCampo(indice)` with its caption `etiCampo(indice)`.
struct CampoFichero {
    int indice = 0;
    QString columna;        // the table column it shows and writes
    QString etiqueta;       // caption, "Nombre:"
    int longitud = 0;       // most characters typed; 0 for no limit
    bool obligatorio = false; // saving asks for it (the code is always asked while adding)
    bool numerico = false;  // digits only (numeric codes, counts)
    int pestana = 0;        // the page of tabFichero that holds it; -1: above the pages, in sight on every page
    // A column that files made before its upgrade step may lack: the field
    // is shown empty and is not written while the table has no such column.
    bool opcional = false;
    bool tecladoNumerico = false; // "Teclado" opens the numeric keypad for it instead of the on-screen keyboard
};

struct DescripcionFichero {
    QString tabla;          // the table the window keeps
    QString titulo;         // the window's caption (titles its boxes)
    QString nombreVentana;  // its name, for help ("frmSerieFacturas")
    QString areaPermiso;    // right prefix: "C9" gives C92 add, C93 modify, C94 delete
    PalabrasRegistro palabras;
    QString preguntaGuardar; // the save question; empty: composed from the words
    // The fields; the first is the key (the table's first index), the second the name.
    std::vector<CampoFichero> campos;
    std::vector<ColumnaFichero> columnas; // of lvLista
    QStringList pestanas{QStringLiteral(" Datos &Generales")}; // tab captions; one page hides the tab bar
    int pestanasRegistro = 1;  // tabs from this one on are unavailable in a quick add
    bool codigoNumerico = true; // a new record is offered the table's next numeric code
    bool claveMayusculas = false; // the key is stored in upper case
    bool botonTeclado = true;   // the "Teclado" button for the on-screen keyboard
    QVariantList codigosProtegidos; // keys that may not be deleted
    // Leaving the code field while adding, on a code that exists, ends the
    // add and shows that record.
    bool mostrarCodigoExistente = true;
    // The "duplicar" button, which copies the record under another code.
    bool duplicar = true;
    QString codigoYaExiste;  // the refusal of a new record whose code exists; empty: "Este código ya existe."
    QString pedirCodigo;     // the duplicate's question; empty: composed from the words
    bool duplicadoNumerico = true; // the duplicate's code must be digits, and the next number is offered
    // A text key is still offered the table's next code (one more than the
    // last numeric key, else the last key itself) when a new record's code
    // exists and in the duplicate's question.
    bool proponerSiguienteCodigo = false;
    // The order buttons "orden codigo" and "orden nombre" (Ctrl+O, Ctrl+R):
    // the table walks in the order of its first or its second index.
    bool ordenNombre = false;
    // Leaving the code field of a new record on a code that exists asks
    // before the new record is dropped for the existing one.
    bool preguntarAntesDeDejarAlta = false;
    // The record and the list of every record on two tabs of `tabLista`,
    // "Ficha (F11)" and "Lista (F12)", for a record too wide to share the
    // window with the list; F11 and F12 show them.
    bool listaEnPestana = false;
    // The window opens on the first record of the table rather than the last.
    bool abrirEnPrimero = false;
    // A record without a name field (a receipt): its second field (the
    // amount) takes the name's places (the focus, Escape, the delete
    // question), and the search lists the table's own first two columns
    // with no column preset to search on.
    bool sinNombre = false;
    // The table holds one row (a company's own record): no list, no adding,
    // deleting, moving, seeking or duplicating; the toolbar keeps save,
    // cancel, refresh, help and exit. `AltaRapida` is left to the window's
    // own opening mode (activarModo).
    bool registroUnico = false;
    // The bdCampo that holds the record's name, when it is not the second
    // field: the delete question, F12 from the list and the search's second
    // column take it. -1: the second field.
    int campoNombre = -1;
    // The search dialog lists the records as soon as it opens.
    bool buscarActualiza = false;
    // Every code fits the code field's width: past its largest number the
    // lowest free code is proposed (adding says so when none is left), and
    // a longer answer to the duplicate's question is refused, never cut.
    bool codigoAcotado = false;
    // A code the program writes into the code field (a stored record's, a
    // proposed one, a quick add's) is shown whole even when it is longer
    // than the field lets the user type (a numeric code proposed past the
    // largest that can be typed): the field widens to hold it and narrows
    // back once what it holds fits. The duplicate's question takes its
    // proposed code whole as well; a longer code typed there is cut.
    bool codigoEntero = false;
    // The duplicate first asks the save question on the shown record and
    // then copies the record as stored, never changes that were not saved.
    bool duplicarGuardado = false;
    // The etiCampo index of the list's caption "Lista (F12)".
    int etiquetaLista = 17;
};

class VentanaFichero : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    ~VentanaFichero() override;

    // Opening properties, set by the opener before the window is shown.
    QString AltaRapida;     // quick add: start a new record holding this code; saving it closes the window
    int CreandoAlta = 0;    // the field to focus at the next activation (0: none)
    QString CodigoBusqueda; // show the record with this code at every activation

    // Controls, named as in every record window.
    QTabWidget* tabFichero = nullptr;
    QToolBar* toolFichero = nullptr;
    std::vector<QLineEdit*> bdCampo; // indexed as the description's fields; gaps are null
    std::vector<QLabel*> etiCampo;   // captions, same indexes; etiCampo(17) is the list's "Lista (F12)"
    QTableView* lvLista = nullptr;
    QPushButton* btnTeclado = nullptr;
    QTabWidget* tabLista = nullptr; // with listaEnPestana: the record's tab and the list's

    // The record state.
    const EstadoFichero& estado() const { return estado_; }
    bool HayRegistros() const { return estado_.HayRegistros; }
    bool EnAlta() const { return estado_.EnAlta; }
    bool Modificado() const { return estado_.Modificado; }
    const DescripcionFichero& descripcion() const { return d_; }
    ModeloListaFichero& modeloLista() { return modelo_; }
    // Whether the table could be opened; a window that could not closes at its first activation.
    bool CargaCorrecta() const { return cargaCorrecta_; }

    // The record commands, also run by the toolbar and the keys. A window
    // whose save does more than store its record (a creation) overrides the
    // save; the toolbar, the keys and the save question all reach it.
    virtual bool guarda_registro(); // true when the record was stored (or there was nothing to store)
    void cancela_registro();
    void nuevo_registro();
    void elimina_registro();
    void IrPrimerRegistro();
    void IrRegistroAnterior();
    void IrRegistroSiguiente();
    void IrUltimoRegistro();
    void actualiza_tabla();
    void busca_registro();
    void duplica_registro();
    void teclado();
    // The two orders of a window with ordenNombre: the first index, the second.
    void OrdenarPorCodigo();
    void OrdenarPorNombre();
    bool ordenPorNombre() const { return indiceOrden_ == 1; }
    // The save question before the shown record is left: true when the user
    // chose to stay (Cancel, or Yes with a save that did not go through).
    bool comprueba_cambios();
    // What the window does each time it becomes active (opening properties).
    void activar();
    // Shows the record the table is positioned on, or the empty state.
    void lee_registro();
    // Positions on the record with this key and shows it; false when there is none.
    bool buscarYMostrar(const QString& codigo);
    // Runs the command of a toolbar key.
    void ejecutarBoton(const QString& clave);
    // With listaEnPestana: shows the record's tab (focus on the name, or on
    // the tabs while the table is empty), or the list's tab (focus on it).
    void MostrarFicha();
    void MostrarLista();

    // The field helpers of a concrete window.
    QLineEdit* campo(int indice) const;
    QString textoCampo(int indice) const;
    // Moves the focus on from a control (back when `siguiente` is false), as
    // Enter and Escape do: across the chained pages (encadenarPaginas), else
    // to the next control shown.
    void moverFocoFicha(QWidget* desde, bool siguiente);

protected:
    explicit VentanaFichero(DescripcionFichero descripcion, QWidget* padre = nullptr);
    // Builds the controls and opens the table; a concrete window calls it at
    // the end of its own constructor, after its extra controls exist.
    void cargar();

    // The grid of a page of tabFichero, for a window's extra controls, and
    // the next free row in it.
    QGridLayout* rejilla(int pestana = 0) const;
    int filaLibre(int pestana = 0) const;
    // The first and the last control of each record page, in page order.
    // Enter on a page's last control goes on to the next page's first,
    // Escape on a page's first control back to the previous page's last
    // (the Tab order reaches no control of a page not shown), and choosing a
    // record page puts the focus on its first control.
    void encadenarPaginas(std::vector<std::pair<QWidget*, QWidget*>> extremos);
    // A change of an extra control: the same as typing in a field.
    void alCambiar();
    // Enters the add state keeping what the fields show, for a new record
    // that starts from the shown one: the code field opens, save and cancel
    // are enabled, and a window left empty enables its controls. Cancelling
    // goes back to the record shown before.
    void iniciarAlta();
    bool cargando() const { return cargando_ > 0; }
    // Whether the row being written is the copy made by "duplicar".
    bool duplicando() const { return duplicando_; }

    // --- Hooks for the record's own rules; each default does nothing. ---
    // Adds the window's own controls (called once, after the fields).
    virtual void crearControles() {}
    // Shows the current row's other columns in the window's own controls.
    virtual void leerExtra(const dao::Recordset&) {}
    // Clears the window's own controls (new record, empty table).
    virtual void limpiarExtra() {}
    // Enables or disables the window's own controls with the fields.
    virtual void habilitarExtra(bool) {}
    // Defaults of a new record, after the fields were cleared.
    virtual void valoresPorDefecto() {}
    // Further checks before a save; return false (after telling the user) to stop it.
    virtual bool comprobarAntesDeGuardar() { return true; }
    // Inside the save's transaction, before the row is written.
    virtual void antesDeEscribir(dao::Database&) {}
    // Writes the window's own controls into the row being added or edited.
    virtual void escribirExtra(dao::Recordset&) {}
    // Inside the save's transaction, after the row is written (child rows).
    virtual void despuesDeEscribir(dao::Database&, const QVariant& /*clave*/) {}
    // Why the shown record may not be deleted ("" when it may); told with
    // the information icon and nothing is deleted.
    virtual QString motivoNoEliminar(const QVariant& /*clave*/) { return QString(); }
    // A warning added under the delete question ("" for none).
    virtual QString avisoEliminar(const QVariant& /*clave*/) { return QString(); }
    // Inside the save's transaction: the key a new record is stored under
    // (the typed one by default; a numbered window takes its number here).
    virtual QString numeroAlGuardar(dao::Database&, const QString& codigo) { return codigo; }
    // After the save's transaction committed, before the saved record is shown.
    virtual void despuesDeGuardar() {}
    // Further questions once the delete was confirmed; false keeps the record.
    virtual bool confirmarEliminacionExtra(const QVariant& /*clave*/) { return true; }
    // Inside the delete's transaction, before the row goes (child rows).
    virtual void antesDeEliminar(dao::Database&, const QVariant& /*clave*/) {}
    // After a record was shown or the window emptied.
    virtual void despuesDeLeer() {}
    // What the window does first at each activation, whatever follows.
    virtual void alActivar() {}
    // An opening mode of the window's own, tried at each activation after
    // the refocus and the quick add; true when it handled the activation.
    virtual bool activarModo() { return false; }
    // A key the window handles itself; true swallows it.
    virtual bool teclaExtra(QKeyEvent*) { return false; }
    // A key that the focused control keeps for itself (a grid's Enter, a
    // text box's Ctrl+C): true leaves it to the control, untouched by the
    // window's keys.
    virtual bool teclaDelControl(QKeyEvent*) { return false; }
    // Puts an edit still open in one of the window's own controls (a grid's
    // cell editor) into its control; run before a save, a duplicate and the
    // save question, so that nothing typed is left out or lost.
    virtual void confirmarEdiciones() {}
    // A toolbar key that is not one of the record commands.
    virtual void botonExtra(const QString&) {}
    // Whether the user holds the right (ComprobarPermiso on the current user).
    virtual bool tienePermiso(const QString& codigo);
    // The database that holds the table (the open company's by default).
    virtual dao::Database abrirBase();
    // Whether a record with this key exists (looked up anew, not in the window's cursor).
    virtual bool existeClave(const QVariant& clave);

    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    DescripcionFichero d_;
    EstadoFichero estado_;
    ModeloListaFichero modelo_;
    dao::Database bd_;
    dao::Recordset rs_;
    QByteArray marcaRegistro_;
    int campoActual_ = -1;
    int cargando_ = 0;
    bool cargaCorrecta_ = false;
    bool activando_ = false;
    bool duplicando_ = false;
    std::vector<QGridLayout*> rejillas_;
    QGridLayout* rejillaSuperior_ = nullptr; // the fields above the pages
    QString preguntaGuardar_;
    int tipoClave_ = dao::dbText;
    int indiceOrden_ = 0; // the table's index in force: 0 code order, 1 name order
    const QEvent* ultimaSalidaCodigo_ = nullptr; // the code field's last leaving, handled once
    std::vector<std::pair<QWidget*, QWidget*>> extremosPaginas_; // first and last control of each chained page
    bool pasandoPagina_ = false; // the focus chooses the page: the page change does not move it
    bool vueltaTeclado_ = false; // a keyboard just wrote a field: the next activation leaves the focus where it is
    ActivacionVentana* activacion_ = nullptr; // tells an activation that is the return from a dialog
    void irAPagina(int pagina, QWidget* control);
    void ordenar(int indice);

    void construir();
    bool abrirTabla();
    // Whether the table has the field's column (always, for a field that is not optional).
    bool tieneColumna(const CampoFichero& c) const;
    void comprobarCifrasAlSalir();
    QVariant claveDeTexto(const QString& texto) const;
    // Writes a code into the code field (whole, with codigoEntero).
    void escribirCodigo(const QString& codigo);
    // The description and the box of the record's name (campoNombre).
    const CampoFichero* descripcionNombre() const;
    QLineEdit* campoNombre() const;
    // The code offered to a new record or a duplicate ("" with codigoAcotado
    // when none is left); the second gives "" when it cannot be read.
    QString codigoPropuesto();
    QString codigoPropuestoOVacio();
    QVariant claveMostrada() const;
    bool permitido(Operacion operacion);
    bool comprobarObligatorios(bool conCodigo);
    void escribirCampos(dao::Recordset& rs);
    QVariantList valoresLista() const;
    bool escribirNuevo(const QString& codigo);
    void mostrarVacio();
    void limpia_todo();
    void habilitar(bool activo);
    void fijarModificado();
    void seleccionarEnLista();
    bool tecla(QKeyEvent* evento);
    void mover(Movimiento movimiento);
    bool irExtremo(bool primero);
    void reposicionar(const QVariant& clave);
    void tratarFalloGuardar(const std::exception& e, const QVariant& clave);
    void clicLista(const QModelIndex& indice);
    void salirDelCodigo();
};

} // namespace brv
