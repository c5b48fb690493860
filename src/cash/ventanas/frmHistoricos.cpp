/*
 * Lists cash closings between two dates and passes the same rows on to a spreadsheet or a printer.
 * Showing a listing builds a filter from the fields, has CalcularHistoricos compute the rows and
 * hands them to modelo_; export and print then rebuild their grids from that model's texts,
 * without asking the database again. aj_ is read at the first show and again for each listing, and
 * the grids are made with the value the listing was computed with. The two output buttons stay
 * disabled until a listing has rows. A double-click on a closing ends the dialog with its number
 * in ResultadoSeleccion.
 */
#include "cash/ventanas/frmHistoricos.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RejillaExcel.h"
#include "core/Reloj.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/modImportes.h"
#include "ui/CampoFecha.h"
#include "ui/printing/PrinterFlex.h"
#include "ui/printing/RejillaFlex.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {
namespace {

// Widths of the listing's columns, in twips.
constexpr int kAnchosHistoricos[kColumnasHistoricos] = {780, 1300, 0,   2000, 1700, 1600, 2100, 900, 950, 950,
                                                        950, 950,  950, 950,  950,  950,  950,  950, 1700, 1700};

// The object name lets the button be looked up with findChild; padre owns the button and deletes
// it.
QPushButton* BotonHistoricos(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(90, 48);
    return b;
}

} // namespace

frmHistoricos::frmHistoricos(QWidget* padre) : QDialog(padre), modelo_(this)
{
    setObjectName(QStringLiteral("frmHistoricos"));
    setWindowTitle(QStringLiteral("Históricos de Cierres de Caja"));
    abrirFichero = [](const QString& ruta) { EjecutarShell(ruta, QStringLiteral("open")); };

    const char* const etiquetas[3] = {"Fecha Inicial", "Fecha Final", "Elegir impresora"};
    for (int i = 0; i < 3; ++i) {
        Label1[size_t(i)] = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    const auto fecha = [this](const QString& nombre) {
        auto* f = new CampoFecha(this);
        f->setObjectName(nombre);
        f->setMinimumHeight(40);
        return f;
    };
    txtFechaInicio = fecha(QStringLiteral("txtFechaInicio"));
    txtFechaFin = fecha(QStringLiteral("txtFechaFin"));

    frmcajas = new QGroupBox(QStringLiteral("Cajas"), this);
    frmcajas->setObjectName(QStringLiteral("frmcajas"));
    // Radio buttons with the same parent exclude each other, so one of the two is checked at a
    // time and on_cmdMostrar_clicked can decide by optCajas[0] alone.
    optCajas[0] = new QRadioButton(QStringLiteral("Caja"), frmcajas);
    optCajas[1] = new QRadioButton(QStringLiteral("Todas"), frmcajas);
    optCajas[0]->setObjectName(QStringLiteral("optCajas_0"));
    optCajas[1]->setObjectName(QStringLiteral("optCajas_1"));
    optCajas[0]->setChecked(true);
    txtCaja = new QLineEdit(frmcajas);
    txtCaja->setObjectName(QStringLiteral("txtCaja"));
    txtCaja->setMinimumHeight(36);
    txtCaja->setMaximumWidth(80);
    // Digits only: the till's code.
    txtCaja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), txtCaja));
    auto* cajas = new QGridLayout(frmcajas);
    cajas->addWidget(optCajas[0], 0, 0);
    cajas->addWidget(txtCaja, 0, 1);
    cajas->addWidget(optCajas[1], 1, 0, 1, 2);

    cmdMostrar = BotonHistoricos(QStringLiteral("cmdMostrar"), QStringLiteral("&Mostrar"), this);
    cmdExcell = BotonHistoricos(QStringLiteral("cmdExcell"), QStringLiteral("Excel"), this);
    btnImprimir = BotonHistoricos(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    Command1 = BotonHistoricos(QStringLiteral("Command1"), QStringLiteral("&Salir"), this);
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setMinimumSize(200, 40);
    cmdExcell->setEnabled(false);
    btnImprimir->setEnabled(false);

    lvListados = new QTableView(this);
    lvListados->setObjectName(QStringLiteral("lvListados"));
    // The view does not take ownership: the model is a member of the dialog.
    lvListados->setModel(&modelo_);
    lvListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListados->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListados->verticalHeader()->hide();

    auto* fechas = new QGridLayout;
    fechas->addWidget(Label1[0], 0, 0);
    fechas->addWidget(txtFechaInicio, 0, 1);
    fechas->addWidget(Label1[1], 1, 0);
    fechas->addWidget(txtFechaFin, 1, 1);
    auto* impresora = new QVBoxLayout;
    impresora->addWidget(Label1[2]);
    impresora->addWidget(comImpresora);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(fechas);
    arriba->addWidget(frmcajas);
    arriba->addWidget(cmdMostrar);
    arriba->addWidget(cmdExcell);
    arriba->addWidget(btnImprimir);
    arriba->addLayout(impresora);
    arriba->addStretch();
    arriba->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(lvListados, 1);
    resize(975, 440);

    connect(cmdMostrar, &QPushButton::clicked, this, &frmHistoricos::on_cmdMostrar_clicked);
    connect(cmdExcell, &QPushButton::clicked, this, &frmHistoricos::on_cmdExcell_clicked);
    connect(btnImprimir, &QPushButton::clicked, this, &frmHistoricos::on_btnImprimir_clicked);
    // activated comes from a choice by the user and not from setCurrentIndex, so preselecting an
    // entry in showEvent leaves impresora_ empty.
    connect(comImpresora, &QComboBox::activated, this, &frmHistoricos::on_comImpresora_activated);
    connect(lvListados, &QTableView::doubleClicked, this, &frmHistoricos::on_lvListados_doubleClicked);
    connect(Command1, &QPushButton::clicked, this, &frmHistoricos::on_Command1_clicked);
}

void frmHistoricos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog hidden and shown again gets another show event; the flag keeps the dates, till and
    // listing the user left. For the same reason caja has to be set before the first show.
    if (iniciada_)
        return;
    iniciada_ = true;
    // Read before iniciar_lst, which hands it to the model.
    aj_ = AjustesImportesEmpresa();
    iniciar_lst();
    txtFechaInicio->setDate(Hoy());
    txtFechaFin->setDate(Hoy());
    txtCaja->setText(caja);
    comImpresora->clear();
    const QStringList impresoras = ImpresorasInstaladas();
    comImpresora->addItems(impresoras);
    // The entry of the printer in use; the first when none matches.
    const QString enUso = ImpresoraPrograma().nombre();
    int indice = 0;
    for (int i = 0; i < impresoras.size(); ++i)
        if (impresoras[i] == enUso)
            indice = i;
    if (!impresoras.isEmpty())
        comImpresora->setCurrentIndex(indice);
}

void frmHistoricos::iniciar_lst()
{
    modelo_.vaciar(aj_);
    // A width of 0 means a hidden column. The others go from twips to pixels at 15 to one, the
    // ratio at 96 dots per inch: 1300 gives 86, 780 gives 52. Setting the hidden state of each
    // column also brings back the rate columns that an earlier listing had hidden.
    for (int c = 0; c < kColumnasHistoricos; ++c) {
        lvListados->setColumnHidden(c, kAnchosHistoricos[c] == 0);
        lvListados->setColumnWidth(c, kAnchosHistoricos[c] / 15);
    }
}

void frmHistoricos::on_cmdMostrar_clicked()
{
    // Read anew for each listing, so that a change in the settings since the dialog opened is
    // taken up.
    aj_ = AjustesImportesEmpresa();
    iniciar_lst();
    // Disabled before the checks below: when the till is missing or the query fails, the method
    // returns with an emptied list and nothing to print or export.
    btnImprimir->setEnabled(false);
    cmdExcell->setEnabled(false);
    FiltroHistoricos filtro;
    filtro.desde = txtFechaInicio->date();
    filtro.hasta = txtFechaFin->date();
    if (optCajas[0]->isChecked()) {
        if (txtCaja->text().trimmed().isEmpty()) {
            Mensaje(QStringLiteral("Escriba el número de la caja, o elija «Todas»."), Botones::Aceptar,
                    Icono::Exclamacion, windowTitle());
            return;
        }
        // The validator lets at most nine digits be typed, so the largest code is 999999999, below
        // the int limit of 2147483647. With «Todas» this line is skipped and filtro.caja stays as
        // constructed.
        filtro.caja = txtCaja->text().toInt();
    }
    ListadoHistoricos listado;
    // The database is opened inside the try as well, so a failure there is shown like one of the
    // query.
    try {
        listado = CalcularHistoricos(AbrirBaseDatosEmpresaAbierta(), filtro, aj_);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    modelo_.mostrar(listado, aj_);
    const bool hay = !listado.filas.empty();
    btnImprimir->setEnabled(hay);
    cmdExcell->setEnabled(hay);
    // The base and VAT columns of a rate that no listed closing uses are hidden.
    for (size_t k = 0; k < 5; ++k) {
        // Rate k owns the columns 8 + 2k and 9 + 2k: k = 0 gives 8 and 9, k = 4 gives 16 and 17. A
        // change in the order of the model's columns has to be followed here and in
        // kAnchosHistoricos.
        lvListados->setColumnHidden(8 + 2 * int(k), !listado.tipoUsado[k]);
        lvListados->setColumnHidden(9 + 2 * int(k), !listado.tipoUsado[k]);
    }
    lvListados->setFocus();
}

// Builds the company and date-range heading in two shapes: for print, several lines parted by line
// breaks and indented with seven spaces; for the spreadsheet, a single line without breaks.
QString frmHistoricos::lineaEmpresa(bool impresa) const
{
    const QString desde = QLocale().toString(txtFechaInicio->date(), QLocale::ShortFormat);
    const QString hasta = QLocale().toString(txtFechaFin->date(), QLocale::ShortFormat);
    const QString siete(7, QLatin1Char(' '));
    if (impresa)
        return siete + QStringLiteral("\r\n") + siete + EmpresaRazonSocial + siete + EmpresaDomicilio + siete +
               QStringLiteral(" - ") + EmpresaProvincia + siete + QStringLiteral("NIF: ") + EmpresaNIF +
               QStringLiteral("\r\n\r\n") + siete + QStringLiteral("CORRESPONDIENTE ENTRE LAS FECHAS ") + desde +
               QStringLiteral(" Y ") + hasta;
    return EmpresaRazonSocial + siete + EmpresaDomicilio + QStringLiteral(" - ") + EmpresaProvincia +
           QStringLiteral("  NIF: ") + EmpresaNIF + QStringLiteral(" CORRESPONDIENTE ENTRE LAS FECHAS ") + desde +
           QStringLiteral(" Y ") + hasta;
}

void frmHistoricos::on_cmdExcell_clicked()
{
    // The title and the company line go into the cells here; the print leaves them out of its grid
    // because PrinterFlex gets them as headings.
    const QList<QStringList> celdas =
        RejillaHistoricos(modelo_.textos(), aj_, QStringLiteral("HISTÓRICO DE CIERRES DE CAJA"), lineaEmpresa(false));
    const QString ruta = FicheroExcelHistoricos();
    if (!ExportarRejillaExcel(ruta, celdas))
        return;
    // Said before the file is opened: without a spreadsheet program the user
    // still learns where it is.
    Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
    // Calling an empty std::function throws, so clearing abrirFichero is a valid way to export
    // without opening.
    if (abrirFichero)
        abrirFichero(ruta);
}

void frmHistoricos::on_btnImprimir_clicked()
{
    const QList<QStringList> celdas = RejillaHistoricos(modelo_.textos(), aj_);
    RejillaFlex rejilla(int(celdas.size()), kColumnasHistoricos, 1);
    // value(c) gives an empty string past the end of a row, so a row shorter than the grid leaves
    // blank cells instead of failing.
    for (int f = 0; f < celdas.size(); ++f)
        for (int c = 0; c < kColumnasHistoricos; ++c)
            rejilla.setTextMatrix(f, c, celdas[f].value(c));
    // The print does not take over the widths or hidden columns of the screen: the last column
    // gets 0 and the others share one width.
    for (int c = 0; c < kColumnasHistoricos; ++c)
        rejilla.setColWidth(c, c == kColumnasHistoricos - 1 ? 0 : 950);
    PrinterFlex flex;
    flex.ColorEncabezado1 = 0;
    flex.ColorEncabezado2 = 0;
    flex.SizeEncabezado1 = 14;
    flex.SizeEncabezado2 = 8;
    flex.TextEncabezado1 = QStringLiteral("HISTÓRICO DE CIERRES DE CAJA");
    flex.TextEncabezado2 = lineaEmpresa(true);
    flex.ColorPiePagina = 0;
    flex.SizePiePagina = 10;
    flex.TextPiePagina = QString(9, QLatin1Char(' ')) + QStringLiteral("Fecha de emisión: ") +
                         Hoy().toString(QStringLiteral("dd/MM/yy"));
    flex.Orientacion = 2;
    flex.AjustarColumnas = true;
    flex.FinDocumento = true;
    // A printer chosen here serves this print only.
    if (impresora_) {
        EleccionImpresora eleccion;
        eleccion.impresora = *impresora_;
        eleccion.apaisada = true;
        flex.Impresora = eleccion;
    }
    flex.ImprimirFlexGrid(rejilla);
}

void frmHistoricos::on_comImpresora_activated(int indice)
{
    // The name is kept, not the index, and it stays in impresora_ for later prints from this
    // dialog until another entry is chosen.
    if (indice >= 0 && indice < comImpresora->count())
        impresora_ = comImpresora->itemText(indice);
}

void frmHistoricos::on_lvListados_doubleClicked(const QModelIndex& indice)
{
    if (!indice.isValid())
        return;
    // The view shows modelo_ directly, with no sorting proxy between, so the row of the index is
    // the row of the model.
    const std::optional<qint32> cierre = modelo_.cierreDeFila(indice.row());
    if (!cierre)
        return; // a totals row
    // Stored before accept(), so that a caller waiting in exec() finds the number as soon as it
    // returns.
    ResultadoSeleccion = *cierre;
    accept();
}

// Leaves ResultadoSeleccion as it was: the dialog's result code tells whether a closing was
// picked.
void frmHistoricos::on_Command1_clicked() { reject(); }

} // namespace brv
