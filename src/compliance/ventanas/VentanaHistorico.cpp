/*
 * Implements the window shared by the three history lists: ticket operations, document snapshots
 * and user accesses. The constructor builds the controls for the kind in clase_, and
 * inicio_formulario, called after it, fills the filters and runs the first query. From then on
 * Cargar_Consulta turns the controls into a FiltroHistorico, has CargarHistorico read the list and
 * hands it to `modelo`, which the grid shows; printing starts from the grid and the Excel export
 * from the model. The Cargado flag holds queries back while the filters are being set.
 */
#include "compliance/ventanas/VentanaHistorico.h"

#include "compliance/ModeloLista.h"
#include "core/ImprimirListas.h"
#include "core/ModEmpresa.h"
#include "core/Dialogos.h"
#include "core/RejillaExcel.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/ListasVentana.h"
#include "platform/dao/Dao.h"
#include "platform/print/Superficie.h"
#include "ui/CampoFecha.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {
namespace {

// The printer dialog: the chosen printer becomes the program's printer.
bool ElegirImpresoraPrograma(QWidget* padre)
{
    // This printer object serves the dialog only: just the name of the chosen printer is kept, so
    // copies or page ranges set in the dialog do not carry over. Cancelling leaves the program's
    // printer as it was.
    QPrinter impresora;
    QPrintDialog dialogo(&impresora, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(impresora.printerName()));
    return true;
}

// Fits the columns to the printable width (less the list printer's right
// margin of 1 cm), shrinking the font alike, so that no column is cut off.
void AjustarColumnasPagina(ListaImprimible& lista, double anchoCm)
{
    double total = 0;
    for (const ColumnaLista& c : lista.columnas)
        total += c.ancho;
    // Column widths are in twips and the paper width in centimetres, hence the conversion; 0.1 cm
    // is kept free beyond the margin. On 21.1 cm of paper 20 cm remain, so columns adding up to 40
    // cm get the factor 0.5 and a column of 3000 twips becomes 1500.
    const double disponible = (anchoCm - 1.1) * TwipsPorCentimetro;
    if (total <= disponible || total <= 0)
        return;
    const double factor = disponible / total;
    // Widths are cut down to whole twips, never rounded up, so their sum cannot pass the space
    // available.
    for (ColumnaLista& c : lista.columnas)
        c.ancho = int(c.ancho * factor);
    lista.tamanoFuente *= factor;
}

// Makes a date field under the given object name; `padre` owns it, so nobody else has to delete
// it.
QDateEdit* fecha(const QString& nombre, QWidget* padre)
{
    auto* f = new CampoFecha(padre);
    f->setObjectName(nombre);
    f->setMinimumHeight(40);
    f->setMinimumWidth(130);
    return f;
}

QComboBox* combo(const QString& nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(40);
    c->setMinimumWidth(180);
    return c;
}

} // namespace

// Only builds, lays out and connects the controls. It runs no query: the derived constructors call
// inicio_formulario for that once their own members are set.
VentanaHistorico::VentanaHistorico(ClaseHistorico clase, QWidget* padre) : QDialog(padre), clase_(clase)
{
    const DefinicionHistorico& def = Definicion(clase);
    setWindowTitle(def.caption);
    setObjectName(clase == ClaseHistorico::LogTickets   ? QStringLiteral("frmHistoricoLog")
                  : clase == ClaseHistorico::Documentos ? QStringLiteral("FrmHistoricoLey")
                                                        : QStringLiteral("FrmHistoricoEntrada"));
    // Kept as a replaceable function, so that printing can be driven without showing the dialog.
    // It must return false to call the printing off.
    elegirImpresora = [this] { return ElegirImpresoraPrograma(this); };

    txtFechaInicio = fecha(QStringLiteral("txtFechaInicio"), this);
    txtFechaFin = fecha(QStringLiteral("txtFechaFin"), this);
    cmbtipo = combo(QStringLiteral("cmbtipo"), this);
    etiTipo = new QLabel(this);
    etiSegundo = new QLabel(this);
    QWidget* segundo = nullptr;
    // Each kind creates just one control for the second filter. The other pointers stay null, and
    // later code tests txtDocumento and cmbUser before using them, so a new use of these controls
    // needs the same test or a check of clase_.
    switch (clase) {
    case ClaseHistorico::LogTickets:
        etiTipo->setText(QStringLiteral("Operacion"));
        etiSegundo->setText(QStringLiteral("Empleado"));
        segundo = cmdCamareros = combo(QStringLiteral("cmdCamareros"), this);
        break;
    case ClaseHistorico::Documentos:
        etiTipo->setText(QStringLiteral("Tipo Documento"));
        etiSegundo->setText(QStringLiteral("Numero Documento"));
        // The validator set below takes up to nine digits, so the highest entry, 999999999, fits a
        // 32-bit integer when filtro() converts it. Empty text is valid as well and means no
        // filter by number.
        txtDocumento = new QLineEdit(this);
        txtDocumento->setObjectName(QStringLiteral("txtDocumento"));
        txtDocumento->setMinimumHeight(40);
        // The number of a document: series and counter read as one whole number.
        txtDocumento->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), txtDocumento));
        segundo = txtDocumento;
        break;
    case ClaseHistorico::Accesos:
        etiTipo->setText(QStringLiteral("Operacion"));
        etiSegundo->setText(QStringLiteral("Usuario"));
        segundo = cmbUser = combo(QStringLiteral("cmbUser"), this);
        break;
    }

    modelo = new ModeloLista(this);
    gridListados = new QTableView(this);
    gridListados->setObjectName(QStringLiteral("gridListados"));
    gridListados->setModel(modelo);
    gridListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridListados->setSelectionMode(QAbstractItemView::SingleSelection);
    gridListados->verticalHeader()->hide();
    gridListados->verticalHeader()->setDefaultSectionSize(26);
    gridListados->setAlternatingRowColors(true);
    gridListados->horizontalHeader()->setStretchLastSection(true);

    txtTotal = new QLineEdit(this);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    txtTotal->setMinimumHeight(40);
    txtTotal->setMaximumWidth(160);

    btnActualizar = CrearBotonTactil(QStringLiteral("Actualizar"), this, 120, 56);
    btnActualizar->setObjectName(QStringLiteral("btnActualizar"));
    cmdImprimir = CrearBotonTactil(QStringLiteral("Imprimir"), this, 120, 56);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdExcel = CrearBotonTactil(QStringLiteral("Excel"), this, 120, 56);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdSalir = CrearBotonTactil(QStringLiteral("Salir"), this, 120, 56);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 0);
    filtros->addWidget(txtFechaInicio, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    filtros->addWidget(txtFechaFin, 1, 1);
    filtros->addWidget(etiTipo, 0, 2);
    filtros->addWidget(cmbtipo, 1, 2);
    filtros->addWidget(etiSegundo, 0, 3);
    filtros->addWidget(segundo, 1, 3);
    filtros->setColumnStretch(2, 1);
    filtros->setColumnStretch(3, 1);

    auto* pie = new QHBoxLayout;
    auto* etiTotal = new QLabel(QStringLiteral("Total:"), this);
    pie->addWidget(etiTotal);
    pie->addWidget(txtTotal);
    // Only the ticket-operation list has a sum.
    etiTotal->setVisible(clase == ClaseHistorico::LogTickets);
    txtTotal->setVisible(clase == ClaseHistorico::LogTickets);
    pie->addStretch();
    for (QPushButton* b : {btnActualizar, cmdImprimir, cmdExcel, cmdSalir})
        pie->addWidget(b);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filtros);
    todo->addWidget(gridListados, 1);
    todo->addLayout(pie);
    resize(1010, 640);

    connect(btnActualizar, &QPushButton::clicked, this, &VentanaHistorico::on_btnActualizar_clicked);
    connect(cmdImprimir, &QPushButton::clicked, this, &VentanaHistorico::on_cmdImprimir_clicked);
    connect(cmdExcel, &QPushButton::clicked, this, &VentanaHistorico::on_cmdExcel_clicked);
    connect(cmdSalir, &QPushButton::clicked, this, &VentanaHistorico::on_cmdSalir_clicked);
    // `activated` is sent only when the user picks an entry, so filling the combo from code starts
    // no query. The dateChanged signals below do fire when code sets a date, which is what Cargado
    // is for.
    connect(cmbtipo, &QComboBox::activated, this, &VentanaHistorico::on_cmbtipo_activated);
    if (txtDocumento)
        connect(txtDocumento, &QLineEdit::editingFinished, this, &VentanaHistorico::on_txtDocumento_editingFinished);
    connect(txtFechaInicio, &QDateEdit::dateChanged, this, &VentanaHistorico::on_txtFechaInicio_dateChanged);
    connect(txtFechaFin, &QDateEdit::dateChanged, this, &VentanaHistorico::on_txtFechaFin_dateChanged);
    // The call goes through the virtual method, so a derived window's override is reached. The
    // index of the signal is dropped; the override reads the current row instead.
    connect(gridListados, &QTableView::doubleClicked, this, [this] { on_gridListados_doubleClicked(); });
}

// Entry 0 of each combo has to be the one for no filter, because filtro() ignores position 0
// whatever its text says.
void VentanaHistorico::llenarFiltros()
{
    cmbtipo->clear();
    if (clase_ == ClaseHistorico::LogTickets) {
        // Only the first kOperacionesFiltro names are offered. Their order matters, since filtro()
        // uses the position in the combo as the operation code.
        cmbtipo->addItems(NombresOperacion().mid(0, kOperacionesFiltro));
        cmdCamareros->clear();
        cmdCamareros->addItems(EntradasCamareros());
        cmdCamareros->setCurrentIndex(0);
    } else {
        QStringList tipos{QStringLiteral("Todos")};
        QStringList usuarios{QStringLiteral("Todos")};
        try {
            dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
            const QString& tabla = Definicion(clase_).tabla;
            if (clase_ == ClaseHistorico::Documentos) {
                tipos = ValoresFiltroHistorico(bd, tabla, QStringLiteral("TipoDocumento"));
            } else {
                tipos = ValoresFiltroHistorico(bd, tabla, QStringLiteral("Evento"));
                usuarios = ValoresFiltroHistorico(bd, tabla, QStringLiteral("Usuario"));
            }
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        cmbtipo->addItems(tipos);
        if (cmbUser) {
            cmbUser->clear();
            cmbUser->addItems(usuarios);
            cmbUser->setCurrentIndex(0);
        }
        if (txtDocumento)
            txtDocumento->clear();
    }
    cmbtipo->setCurrentIndex(0);
}

// Puts the window in its starting state, with no filter and the current month as its range, and
// then queries once.
void VentanaHistorico::inicio_formulario()
{
    // Must be off before the dates are set: each setDate that changes the date sends dateChanged,
    // and the list would be read for a half-set range, for example the new first day with the old
    // last day.
    Cargado = false;
    llenarFiltros();
    const QDate hoy = Hoy();
    txtFechaInicio->setDate(PrimerDiaMes(hoy));
    txtFechaFin->setDate(UltimoDiaMes(hoy));
    txtTotal->clear();
    // Switched on just before the call, since Cargar_Consulta returns at once while it is off.
    Cargado = true;
    Cargar_Consulta();
}

// Translates the controls into the filter. A field of the filter is set only when its control
// holds a real choice; otherwise it keeps the default of FiltroHistorico.
FiltroHistorico VentanaHistorico::filtro() const
{
    FiltroHistorico f;
    f.desde = txtFechaInicio->date();
    f.hasta = txtFechaFin->date();
    const int tipo = cmbtipo->currentIndex();
    switch (clase_) {
    case ClaseHistorico::LogTickets:
        // Position 3 in the combo gives operation 3; position 0, or -1 for an empty combo, gives
        // 0, no filter.
        f.operacion = tipo > 0 ? tipo : 0;
        if (cmdCamareros->currentIndex() > 0)
            f.camarero = ExtraerCodigo(cmdCamareros->currentText());
        break;
    case ClaseHistorico::Documentos:
        if (tipo > 0)
            f.tipoDocumento = cmbtipo->currentText();
        if (!txtDocumento->text().isEmpty())
            f.numero = txtDocumento->text().toInt();
        break;
    case ClaseHistorico::Accesos:
        if (tipo > 0)
            f.evento = cmbtipo->currentText();
        if (cmbUser->currentIndex() > 0)
            f.usuario = cmbUser->currentText();
        break;
    }
    return f;
}

// Reads the list with the present filters and shows it, replacing what the grid held.
void VentanaHistorico::Cargar_Consulta()
{
    if (!Cargado)
        return;
    ResultadoHistorico r;
    try {
        r = CargarHistorico(AbrirBaseDatosEmpresaAbierta(), clase_, filtro());
    } catch (const std::exception& e) {
        MostrarError(e);
        // After a failure the grid gets an empty list that still has its columns, so the headings
        // stay and rows from an earlier filter do not pass for the answer to this one.
        r = ResultadoHistorico{};
        r.lista = ColumnasHistorico(clase_);
    }
    // Painting is held back while rows and widths change, to avoid flicker. It has to be switched
    // on again below, or the grid would stay frozen.
    gridListados->setUpdatesEnabled(false);
    modelo->setLista(r.lista);
    // Each column as wide as its texts need; with no rows, its own width.
    if (r.lista.filas.isEmpty()) {
        for (int c = 0; c < r.lista.columnas.size(); ++c)
            gridListados->setColumnWidth(c, TwipsAPixeles(r.lista.columnas[c].ancho));
    } else {
        gridListados->resizeColumnsToContents();
        // Six pixels more than the measured width, so that texts do not touch the edge of the
        // column.
        for (int c = 0; c < r.lista.columnas.size(); ++c)
            gridListados->setColumnWidth(c, gridListados->columnWidth(c) + 6);
    }
    gridListados->setUpdatesEnabled(true);
    if (clase_ == ClaseHistorico::LogTickets)
        txtTotal->setText(r.textoTotal);
}

// The ticket-operation list waits for "Actualizar"; the other two read again as soon as the type,
// the document number or a date changes.
bool VentanaHistorico::recargaAlFiltrar() const { return clase_ != ClaseHistorico::LogTickets; }

void VentanaHistorico::on_btnActualizar_clicked() { Cargar_Consulta(); }

void VentanaHistorico::on_cmbtipo_activated(int)
{
    if (recargaAlFiltrar())
        Cargar_Consulta();
}

// editingFinished comes with Enter or when the field loses the focus, so typing 1234 causes one
// query and not four.
void VentanaHistorico::on_txtDocumento_editingFinished()
{
    if (recargaAlFiltrar())
        Cargar_Consulta();
}

void VentanaHistorico::on_txtFechaInicio_dateChanged()
{
    if (recargaAlFiltrar())
        Cargar_Consulta();
}

void VentanaHistorico::on_txtFechaFin_dateChanged()
{
    if (recargaAlFiltrar())
        Cargar_Consulta();
}

// Does nothing by default; a list whose rows can be opened overrides it.
void VentanaHistorico::on_gridListados_doubleClicked() {}

void VentanaHistorico::on_cmdImprimir_clicked()
{
    // With no printer there is nothing to choose: the list goes to a PDF file.
    if (HayImpresoras() && (!elegirImpresora || !elegirImpresora()))
        return;
    // The leading blanks set the range apart from the text it is printed after.
    const QString rango = QStringLiteral("       CORRESPONDIENTE ENTRE LAS FECHAS ")
                          + FormatearValor(txtFechaInicio->date()) + QStringLiteral(" Y ")
                          + FormatearValor(txtFechaFin->date());
    const QString emision = QStringLiteral("         Fecha de emisión: ") + Hoy().toString(QStringLiteral("dd/MM/yy"));
    try {
        // Has to follow the choice of printer: the columns are fitted to the width of the
        // program's printer, which that choice may just have replaced. Only this copy of the list
        // is shrunk; the grid keeps its widths.
        ListaImprimible lista = ListaDeVista(gridListados);
        AjustarColumnasPagina(lista, ImpresoraPrograma().ancho());
        ImprimirListaAuxiliar(lista, Definicion(clase_).tituloImpresion, rango, QString(), emision, QString(), true,
                              true);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// The name comes from the window title, so each kind of list exports to its own file and a later
// export uses the same path again.
QString VentanaHistorico::rutaExportacion() const
{
    return RutaEnDatos(windowTitle() + QStringLiteral(".xlsx"));
}

void VentanaHistorico::on_cmdExcel_clicked()
{
    const ListaImprimible& l = modelo->lista();
    // The titles form the first row of the sheet. The cells are the texts of the list, not numbers
    // or dates.
    QList<QStringList> celdas{l.titulos()};
    for (const FilaLista& f : l.filas) {
        QStringList fila;
        // Runs over the columns of the list and not over the cells of the row, so each row has as
        // many cells as there are titles.
        for (int c = 0; c < l.columnas.size(); ++c)
            fila << f.texto(c);
        celdas << fila;
    }
    const QString ruta = rutaExportacion();
    // Without a file there is nothing to announce or open, so the method stops here.
    if (!ExportarRejillaExcel(ruta, celdas))
        return;
    Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
    EjecutarShell(ruta, QStringLiteral("open"));
}

void VentanaHistorico::on_cmdSalir_clicked() { close(); }

} // namespace brv
