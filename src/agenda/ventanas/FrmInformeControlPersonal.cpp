/*
 * Builds the report window, keeps its list in step with four filters and sends the rows shown to a
 * printer or a spreadsheet. The two dates, the employee and the kind of operation feed
 * CargarConsulta, which reads the database and hands the result to modelo_. The table view, the
 * print job and the export all take their rows from that model, so the last two work on the list
 * last loaded without a query of their own. The constructor loads the list once before it connects
 * the filters; from then on their change signals drive it.
 */
#include "agenda/ventanas/FrmInformeControlPersonal.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/RejillaExcel.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesDatos.h"
#include "ui/CampoFecha.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/printing/PrinterFlex.h"
#include "ui/printing/RejillaFlex.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {

namespace {

// The widths of the columns in pixels: ID hidden, Observaciones 5900 twips.
constexpr int kAnchos[kColumnasInformePersonal] = {0, 90, 200, 100, 90, 90, 5900 / 15};

} // namespace

// Lays out the window, sets the opening filters and runs the first query. The order at the end
// matters: filling the combo and setting the dates would each start a read of their own if the
// signals were already connected.
FrmInformeControlPersonal::FrmInformeControlPersonal(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmInformeControlPersonal"));
    setWindowTitle(QStringLiteral("Informe Control Personal"));

    txtFechaInicio = new CampoFecha(this);
    txtFechaInicio->setObjectName(QStringLiteral("txtFechaInicio"));
    txtFechaFin = new CampoFecha(this);
    txtFechaFin->setObjectName(QStringLiteral("txtFechaFin"));
    for (QDateEdit* d : {txtFechaInicio, txtFechaFin}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumSize(150, 40);
    }
    cmbCamareros = new QComboBox(this);
    cmbCamareros->setObjectName(QStringLiteral("cmbCamareros"));
    cmbCamareros->setMinimumHeight(40);
    cmbCamareros->setMinimumWidth(260);
    cmbEstado = new QComboBox(this);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    cmbEstado->setMinimumHeight(40);
    // The order of these items is used by CargarConsulta: index 0 means no restriction, and the
    // texts of the others are passed to the query as they stand.
    cmbEstado->addItems({QStringLiteral("Entradas / Salidas"), QStringLiteral("Entrada"), QStringLiteral("Salida")});

    msfInforme = new QTableView(this);
    msfInforme->setObjectName(QStringLiteral("msfInforme"));
    // The view does not take ownership of the model, which is a member of the window.
    msfInforme->setModel(&modelo_);
    msfInforme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfInforme->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfInforme->verticalHeader()->hide();
    // On screen the last column takes the width left over, so its entry in kAnchos mainly counts
    // in the printed table.
    msfInforme->horizontalHeader()->setStretchLastSection(true);
    for (int c = 1; c < kColumnasInformePersonal; ++c)
        msfInforme->setColumnWidth(c, kAnchos[c]);
    msfInforme->setColumnHidden(0, true);

    cmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdExcell = new QPushButton(QStringLiteral("Excell"), this);
    cmdExcell->setObjectName(QStringLiteral("cmdExcell"));
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    for (QPushButton* b : {cmdImprimir, cmdExcell, cmdSalir})
        b->setMinimumSize(130, 48);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), this), 0, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha Final"), this), 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Empleado"), this), 0, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Operación"), this), 0, 3);
    filtros->addWidget(txtFechaInicio, 1, 0);
    filtros->addWidget(txtFechaFin, 1, 1);
    filtros->addWidget(cmbCamareros, 1, 2);
    filtros->addWidget(cmbEstado, 1, 3);
    // Column 4 holds no control; it absorbs the spare width, so the four filters stay together on
    // the left.
    filtros->setColumnStretch(4, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdImprimir);
    pie->addWidget(cmdExcell);
    pie->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filtros);
    todo->addWidget(msfInforme, 1);
    todo->addLayout(pie);
    resize(1000, 640);

    // Set before any button can be pressed, and replaceable from outside because the member is
    // public.
    abrirFichero = [](const QString& ruta) { EjecutarShell(ruta, QStringLiteral("open")); };

    // Opening: every employee, the current month, both kinds.
    LlenarComboTabla(*cmbCamareros, QStringLiteral("empleados"), QStringLiteral("Codigo"), QStringLiteral("Nombre"),
                     true);
    // The day is read once, so both limits belong to the same month. On 14 February 2024 they are
    // 1 and 29 February, as daysInMonth() takes care of leap years.
    const QDate hoy = Hoy();
    txtFechaInicio->setDate(QDate(hoy.year(), hoy.month(), 1));
    txtFechaFin->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    CargarConsulta();

    connect(txtFechaInicio, &QDateEdit::dateChanged, this, &FrmInformeControlPersonal::CargarConsulta);
    connect(txtFechaFin, &QDateEdit::dateChanged, this, &FrmInformeControlPersonal::CargarConsulta);
    connect(cmbCamareros, &QComboBox::currentIndexChanged, this, &FrmInformeControlPersonal::CargarConsulta);
    connect(cmbEstado, &QComboBox::currentIndexChanged, this, &FrmInformeControlPersonal::CargarConsulta);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmInformeControlPersonal::on_cmdImprimir_clicked);
    connect(cmdExcell, &QPushButton::clicked, this, &FrmInformeControlPersonal::on_cmdExcell_clicked);
    connect(cmdSalir, &QPushButton::clicked, this, &FrmInformeControlPersonal::on_cmdSalir_clicked);
}

// The name is fixed, so each export goes to the same path.
QString FrmInformeControlPersonal::FicheroExcel() { return RutaEnDatos(QStringLiteral("Informe Control Personal.xlsx")); }

void FrmInformeControlPersonal::CargarConsulta()
{
    // A fresh filter is built from the controls on each call, so nothing carries over from the
    // previous query. With index 0 in cmbEstado, accion keeps its default value; index 1 sets it
    // to "Entrada".
    FiltroInformePersonal f;
    f.desde = txtFechaInicio->date();
    f.hasta = txtFechaFin->date();
    f.empleado = ExtraerCodigo(cmbCamareros->currentText());
    if (cmbEstado->currentIndex() > 0)
        f.accion = cmbEstado->currentText();
    try {
        // The read finishes before mostrar() is called, so an exception from it leaves the model
        // untouched.
        modelo_.mostrar(LeerInformePersonal(AbrirBaseDatosEmpresaAbierta(), f));
    } catch (const std::exception& e) {
        // The list stays as it was: a failed read is no empty list.
        MostrarError(e);
    }
}

void FrmInformeControlPersonal::on_cmdImprimir_clicked()
{
    EleccionImpresora eleccion;
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    // The cells come from the rows already loaded, not from a new read.
    const QList<QStringList> celdas = CeldasInformePersonal(modelo_.informe());
    RejillaFlex rejilla(int(celdas.size()), kColumnasInformePersonal, 1);
    // value(c) gives an empty text where a row has fewer cells than columns, while an index with
    // [] would be out of range.
    for (int f = 0; f < celdas.size(); ++f)
        for (int c = 0; c < kColumnasInformePersonal; ++c)
            rejilla.setTextMatrix(f, c, celdas[f].value(c));
    // The grid takes twips, 15 to a pixel: 90 pixels become 1350. The last width is 5900 / 15 =
    // 393 in whole numbers and returns as 5895. The ID column stays at 0.
    for (int c = 0; c < kColumnasInformePersonal; ++c)
        rejilla.setColWidth(c, kAnchos[c] * 15);
    const QString desde = QLocale().toString(txtFechaInicio->date(), QLocale::ShortFormat);
    const QString hasta = QLocale().toString(txtFechaFin->date(), QLocale::ShortFormat);
    PrinterFlex flex;
    flex.ColorEncabezado1 = 0;
    flex.ColorEncabezado2 = 0;
    flex.SizeEncabezado1 = 14;
    flex.SizeEncabezado2 = 10;
    flex.TextEncabezado1 = QStringLiteral("HISTÓRICO DE HORAS");
    flex.CentrarEncabezado2 = false;
    flex.TextEncabezado2 = QString(7, QLatin1Char(' ')) + QStringLiteral("CORRESPONDIENTE ENTRE LAS FECHAS ") + desde +
                           QStringLiteral(" Y ") + hasta;
    flex.ColorPiePagina = 0;
    flex.SizePiePagina = 10;
    flex.TextPiePagina = QString(9, QLatin1Char(' ')) + QStringLiteral("Fecha de emisión: ") +
                         Hoy().toString(QStringLiteral("dd/MM/yy"));
    flex.Orientacion = 2;
    flex.AjustarColumnas = true;
    flex.FinDocumento = true;
    // Set after the dialog has filled the choice, so the table goes out in landscape whatever was
    // chosen there.
    eleccion.apaisada = true;
    flex.Impresora = eleccion;
    flex.ImprimirFlexGrid(rejilla);
}

void FrmInformeControlPersonal::on_cmdExcell_clicked()
{
    // The columns the list shows, the hidden ID left out.
    QList<QStringList> celdas = CeldasInformePersonal(modelo_.informe());
    // The reference is needed: the ID cell has to be taken out of the rows in this list, which is
    // separate from the model. Each row must have at least one cell for removeFirst().
    for (QStringList& fila : celdas)
        fila.removeFirst();
    const QString ruta = FicheroExcel();
    // After a failed export there is neither a message nor an attempt to open the file.
    if (!ExportarRejillaExcel(ruta, celdas))
        return;
    Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
    // An empty std::function would throw when called, so clearing abrirFichero simply turns the
    // opening off.
    if (abrirFichero)
        abrirFichero(ruta);
}

void FrmInformeControlPersonal::on_cmdSalir_clicked() { close(); }

} // namespace brv
