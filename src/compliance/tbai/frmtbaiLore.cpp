/*
 * Lets the user look through the LROE batches kept in a folder and launch the sending of pending
 * tickets. The opener sets esTicket before Form_Load, which fixes the batch folder and fills the
 * list. Choosing a batch loads its two answer files into the text views; ProcesarRespuestaLore
 * then parses the header answer from its view and the request from the batch's own file. The two
 * halves fail independently, so a batch without an answer still shows its request. They share one
 * grid: validation results are put there first, and the invoices of a readable request take their
 * place.
 */
#include "compliance/tbai/frmtbaiLore.h"

#include "compliance/tbai/ControlesTbai.h"
#include "compliance/tbai/EnvioTbai.h"
#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "compliance/tbai/RegistroTbai.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// Serves both as the first list entry and as the mark on_CmbRespuestas_activated tests for "no
// batch chosen", so both uses must keep the same text.
const QString kSeleccione = QStringLiteral("Seleccione");

// The text of the first element an XPath selects; "" when none.
QString primero(const xml::DocumentoXml& doc, const char* xpath)
{
    // The paths passed here start with "//" and so match at any depth; when an element occurs
    // several times only the first one found is used.
    const QList<xml::NodoXml> n = doc.seleccionar(QString::fromLatin1(xpath));
    return n.isEmpty() ? QString() : n.front().texto().trimmed();
}

} // namespace

// The signals are connected after crearControles because the widget pointers are null until then.
// The batch list is filled later, by Form_Load.
frmtbaiLore::frmtbaiLore(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmtbaiLore"));
    setWindowTitle(QStringLiteral("Envío Lore"));
    setModal(true);
    crearControles();
    connect(CmbRespuestas, &QComboBox::activated, this, &frmtbaiLore::on_CmbRespuestas_activated);
    connect(cmdEnviarLore, &QPushButton::clicked, this, &frmtbaiLore::on_cmdEnviarLore_clicked);
    resize(940, 600);
}

// The pages and boxes belong to their Qt parents; the members only point to them.
void frmtbaiLore::crearControles()
{
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    CmbRespuestas = new QComboBox(this);
    CmbRespuestas->setObjectName(QStringLiteral("CmbRespuestas"));
    CmbRespuestas->setEditable(true);
    CmbRespuestas->setInsertPolicy(QComboBox::NoInsert);
    CmbRespuestas->setMinimumHeight(32);
    CmbRespuestas->setMinimumWidth(300);
    arriba->addWidget(CmbRespuestas, 1);
    cmdEnviarLore = new QPushButton(QStringLiteral("Envio Tickets Pendientes"), this);
    cmdEnviarLore->setObjectName(QStringLiteral("cmdEnviarLore"));
    cmdEnviarLore->setMinimumHeight(40);
    arriba->addWidget(cmdEnviarLore);
    capa->addLayout(arriba);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* procesada = new QWidget(SSTab1);
    auto* rp = new QGridLayout(procesada);
    Frame1 = new QGroupBox(QStringLiteral("Peticion Lore"), procesada);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* peticion = new QGridLayout(Frame1);
    // The table holds the addresses of the member pointers, since the boxes do not exist yet and
    // the loop below creates them and stores them through caja.
    const struct {
        const char* texto;
        QLineEdit** caja;
        const char* nombre;
        int fila, columna;
    } camposPeticion[] = {
        {"Modelo", &txtModelo, "txtModelo", 0, 0},          {"Capitulo", &txtCapitulo, "txtCapitulo", 0, 2},
        {"SubCapitulo", &txtSubcapitulo, "txtSubcapitulo", 1, 0}, {"Version", &txtVersion, "txtVersion", 1, 2},
        {"Operación", &txtOperacion, "txtOperacion", 2, 0}, {"Ejericio", &txtEjercicio, "txtEjercicio", 2, 2},
        {"Nif:", &TxtNif, "TxtNif", 3, 0},
    };
    // A label goes in the given column and its box in the next, so columns 0 and 2 are for labels:
    // "Version", at row 1 and column 2, has its box in column 3. The texts are read as UTF-8
    // because of the accent in "Operación".
    for (const auto& c : camposPeticion) {
        peticion->addWidget(new QLabel(QString::fromUtf8(c.texto), Frame1), c.fila, c.columna);
        *c.caja = CampoLectura(Frame1, c.nombre);
        peticion->addWidget(*c.caja, c.fila, c.columna + 1);
    }
    // Placed outside the table because its box spans three columns.
    peticion->addWidget(new QLabel(QStringLiteral("Razon Social:"), Frame1), 4, 0);
    txtRazonSocial = CampoLectura(Frame1, "txtRazonSocial");
    peticion->addWidget(txtRazonSocial, 4, 1, 1, 3);
    rp->addWidget(Frame1, 0, 0);
    FrmRespuesta = new QGroupBox(QStringLiteral("Respuesta Servidor"), procesada);
    FrmRespuesta->setObjectName(QStringLiteral("FrmRespuesta"));
    auto* servidor = new QFormLayout(FrmRespuesta);
    TxtEstado = CampoLectura(FrmRespuesta, "TxtEstado");
    txtDescripcion = CampoLectura(FrmRespuesta, "txtDescripcion");
    TxtFecha = CampoLectura(FrmRespuesta, "TxtFecha");
    txtIdentificador = CampoLectura(FrmRespuesta, "txtIdentificador");
    servidor->addRow(QStringLiteral("Estado:"), TxtEstado);
    servidor->addRow(QStringLiteral("Descripcion:"), txtDescripcion);
    servidor->addRow(QStringLiteral("Fecha Recepcion:"), TxtFecha);
    servidor->addRow(QStringLiteral("Identificativo:"), txtIdentificador);
    rp->addWidget(FrmRespuesta, 0, 1);
    rp->addWidget(new QLabel(QStringLiteral("Facturas Incluidas:"), procesada), 1, 0, 1, 2);
    gridResultados = new QTableWidget(procesada);
    gridResultados->setObjectName(QStringLiteral("gridResultados"));
    gridResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResultados->verticalHeader()->setVisible(false);
    gridResultados->setWordWrap(false);
    gridResultados->horizontalHeader()->setStretchLastSection(true);
    rp->addWidget(gridResultados, 2, 0, 1, 2);
    // The grid's row takes the spare height, and the request and answer frames share the width 3
    // to 2.
    rp->setRowStretch(2, 1);
    rp->setColumnStretch(0, 3);
    rp->setColumnStretch(1, 2);
    SSTab1->addTab(procesada, QStringLiteral("Respuesta Procesada"));

    auto* respuesta = new QWidget(SSTab1);
    auto* rr = new QVBoxLayout(respuesta);
    tabRespuesta = new QTabWidget(respuesta);
    tabRespuesta->setObjectName(QStringLiteral("tabRespuesta"));
    auto* cabecera = new QWidget(tabRespuesta);
    (new QVBoxLayout(cabecera))->addWidget(txtRespuesta = VistaXml(cabecera, "txtRespuesta"));
    tabRespuesta->addTab(cabecera, QStringLiteral("Cabecera"));
    auto* cuerpo = new QWidget(tabRespuesta);
    (new QVBoxLayout(cuerpo))->addWidget(txtRespuestaCuerpo = VistaXml(cuerpo, "txtRespuestaCuerpo"));
    tabRespuesta->addTab(cuerpo, QStringLiteral("Cuerpo"));
    rr->addWidget(tabRespuesta);
    SSTab1->addTab(respuesta, QStringLiteral("Respuesta"));
    capa->addWidget(SSTab1, 1);
    // Needs gridResultados to exist already. It gives the empty window the two columns used for
    // validation results.
    prepararRejilla({QStringLiteral("codigo"), QStringLiteral("Descripcion")}, {60});
}

// Empties the grid and sets it up for one of its two layouts. anchos may be shorter than columnas:
// with {60} and two columns, the first is 60 wide and the last stretches over the rest.
void frmtbaiLore::prepararRejilla(const QStringList& columnas, const QList<int>& anchos)
{
    // Dropping the rows also deletes their items, so no cell of the former layout is left under
    // the new headings.
    gridResultados->setRowCount(0);
    gridResultados->setColumnCount(int(columnas.size()));
    gridResultados->setHorizontalHeaderLabels(columnas);
    for (qsizetype i = 0; i < anchos.size(); ++i)
        gridResultados->setColumnWidth(int(i), anchos[i]);
}

// esTicket selects the folder and is read only here, so it has to be set before this call.
void frmtbaiLore::Form_Load()
{
    CarpetaLotes = CarpetaLotesLroe(BaseDatosEmpresaAbierta, esTicket);
    RecargarCmd();
}

// Lists the batches again from the folder and goes back to the "Seleccione" entry. Changing the
// index in code emits no activated signal, so no batch is loaded by this.
void frmtbaiLore::RecargarCmd()
{
    CmbRespuestas->clear();
    CmbRespuestas->addItem(kSeleccione);
    CmbRespuestas->addItems(LotesLroe(CarpetaLotes));
    CmbRespuestas->setCurrentIndex(0);
}

void frmtbaiLore::on_CmbRespuestas_activated()
{
    const QString lote = CmbRespuestas->currentText();
    if (lote == kSeleccione || lote.isEmpty())
        return;
    // The batch name is used twice, as folder and as start of the file names: batch "L1" gives
    // "L1/Respuesta/L1" under CarpetaLotes, to which "_respuesta.xml" and "_body_respuesta.xml"
    // are added.
    const QString respuesta = CarpetaLotes + QLatin1Char('/') + lote + QStringLiteral("/Respuesta/") + lote;
    // What this batch holds, and nothing of the batch shown before: a batch
    // the office never answered shows empty answer views.
    txtRespuesta->setPlainText(XmlParaMostrar(QString::fromUtf8(LeerFicheroLote(respuesta + QStringLiteral("_respuesta.xml")))));
    txtRespuestaCuerpo->setPlainText(XmlParaMostrar(QString::fromUtf8(LeerFicheroLote(respuesta + QStringLiteral("_body_respuesta.xml")))));
    // Must come after the views are filled, because the header answer is parsed from txtRespuesta
    // and not from the file.
    ProcesarRespuestaLore();
}

// Relies on the chosen batch still being the text of CmbRespuestas, from which it finds the
// request file.
void frmtbaiLore::ProcesarRespuestaLore()
{
    // Everything is cleared first, since either half below may stop early and would otherwise
    // leave values of the batch shown before.
    for (QLineEdit* c : {TxtEstado, txtDescripcion, TxtFecha, txtIdentificador, txtModelo, txtCapitulo, txtSubcapitulo,
                         txtVersion, txtOperacion, txtEjercicio, TxtNif, txtRazonSocial})
        c->clear();
    // The previous batch may have left the five invoice columns, so the two-column layout is put
    // back before any validation result is added.
    prepararRejilla({QStringLiteral("codigo"), QStringLiteral("Descripcion")}, {60});
    try {
        const xml::DocumentoXml cab = xml::DocumentoXml::DesdeTexto(txtRespuesta->toPlainText().toUtf8());
        TxtEstado->setText(primero(cab, "//eus-bizkaia-n3-codigo-respuesta"));
        // The message follows the answer type after a colon; an empty message leaves the type
        // alone, with no colon hanging behind it.
        const QString mensaje = primero(cab, "//eus-bizkaia-n3-mensaje-respuesta");
        txtDescripcion->setText(primero(cab, "//eus-bizkaia-n3-tipo-respuesta")
                                + (mensaje.isEmpty() ? QString() : QStringLiteral(": ") + mensaje));
        TxtFecha->setText(primero(cab, "//Date"));
        txtIdentificador->setText(primero(cab, "//eus-bizkaia-n3-identificativo"));
        // One row is added for each validation result in the answer, with the code in the first
        // column and the description in the second.
        for (const xml::NodoXml& v : cab.seleccionar(QStringLiteral("//ResultadosValidacion"))) {
            const int fila = gridResultados->rowCount();
            gridResultados->insertRow(fila);
            gridResultados->setItem(fila, 0, new QTableWidgetItem(v.hijo(QStringLiteral("Codigo")).texto()));
            gridResultados->setItem(fila, 1, new QTableWidgetItem(v.hijo(QStringLiteral("Descripcion")).texto()));
        }
    } catch (const ErrorNumerado&) {
        // No answer, or one that is no XML: its fields stay empty.
    }

    const QString lote = CarpetaLotes + QLatin1Char('/') + CmbRespuestas->currentText();
    const QString envio = FicheroEnvioDeLote(lote);
    // A batch with no request file keeps its request fields empty and the grid in the two-column
    // layout.
    if (envio.isEmpty())
        return;
    // Has its own try block, so that this part runs even when the answer above could not be
    // parsed.
    try {
        const QByteArray peticion = LeerFicheroLote(envio);
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(peticion);
        // Holds the box pointers themselves, unlike the table in crearControles, because the boxes
        // exist by now. The paths search the whole request, so each box shows the first match.
        const std::pair<QLineEdit*, const char*> campos[] = {
            {txtModelo, "//Modelo"},       {txtCapitulo, "//Capitulo"},   {txtSubcapitulo, "//Subcapitulo"},
            {txtVersion, "//Version"},     {txtOperacion, "//Operacion"}, {txtEjercicio, "//Ejercicio"},
            {TxtNif, "//NIF"},             {txtRazonSocial, "//ApellidosNombreRazonSocial"},
        };
        for (const auto& [caja, xpath] : campos)
            caja->setText(primero(doc, xpath));
        // Wide enough for a series and five-digit number and a whole date and time.
        prepararRejilla({QStringLiteral("codigo"), QStringLiteral("Fecha Hora "), QStringLiteral("Cliente "),
                         QStringLiteral("Nif "), QStringLiteral("Total")},
                        {120, 170, 260, 120, 120});
        // Receives the raw bytes of the request, not the parsed document. Each entry returned
        // becomes one row.
        for (const FilaEnvioLroe& f : FilasEnvioLroe(peticion)) {
            const int fila = gridResultados->rowCount();
            gridResultados->insertRow(fila);
            // The order must match the five headings set above, because the position in the array
            // is the column number.
            const QString valores[] = {f.numero, f.fechaHora, f.cliente, f.nif, f.total};
            for (int c = 0; c < 5; ++c) {
                auto* celda = new QTableWidgetItem(valores[c]);
                // Columns 3 and 4, "Nif" and "Total", are aligned to the right; the first three
                // keep the default alignment.
                if (c >= 3)
                    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gridResultados->setItem(fila, c, celda);
            }
        }
    } catch (const ErrorNumerado&) {
        // A request that is no XML: its fields stay empty.
    }
}

void frmtbaiLore::on_cmdEnviarLore_clicked()
{
    EjecutarLoteLroe(BaseDatosEmpresaAbierta, true, libreria, true);
    // Reads the folder again so that a batch written by the run can be chosen. The list returns to
    // "Seleccione", and the user picks the batch to see its answer.
    RecargarCmd();
}

void RegistrarVentanaTbaiLore()
{
    // The window lives on the stack for one modal opening. Only the document kind is taken from
    // the opener: an invoice kind selects the invoice batches, and anything else the ticket
    // batches.
    RegistrarVentana(QStringLiteral("frmtbaiLore"), [](const AperturaVentana& datos) {
        frmtbaiLore v;
        v.esTicket = !EsClaseFacturaTbai(datos.NombreDocumento);
        v.Form_Load();
        v.exec();
    });
}

} // namespace brv
