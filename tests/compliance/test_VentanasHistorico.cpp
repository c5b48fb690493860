// The three history list windows and the snapshot viewer, driven headless
// against a small company: what each lists for its range and filters, when
// it reloads, its total, its print, its export and the viewer it opens.

#include "ApoyoRegistros.h"
#include "apoyo/SinImpresora.h"

#include "compliance/ModeloLista.h"
#include "compliance/historicoLey.h"
#include "compliance/ventanas/FrmHistoricoEntrada.h"
#include "compliance/ventanas/FrmHistoricoLey.h"
#include "compliance/ventanas/frmHistoricoLeyVisor.h"
#include "compliance/ventanas/frmHistoricoLog.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

using namespace brv;
using pruebas::linea;

namespace {

// Runs the history windows as a user would, without a screen or a real printer, against rows
// inserted in a test company. The fixture clock stands at 15 March 2024, so each list opens on
// March, and the rows are placed on and just past the edges of that month. Widgets are set, then
// clicked or made to emit their signals, and the model behind the grid is compared. The windows'
// ways out, such as the viewer, the printer dialog and the file handler, are replaced by hooks
// that record the call or give a fixed answer.
class Receptor : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this by its name, so it has to be a slot of a Q_OBJECT class, which
    // is also why the moc output is included at the end.
    void abrir(const QUrl& url) { abiertas << url; }

public:
    QList<QUrl> abiertas;
};

// Returns the texts of a column from top to bottom, with the closing rows of the ticket log
// included.
QStringList columna(const ModeloLista& m, int c)
{
    QStringList r;
    for (int f = 0; f < m.rowCount(); ++f)
        r << m.texto(f, c);
    return r;
}

class ListasHistorico : public pruebas::ConRegistros {
protected:
    // Day and time go in separate columns, as the ticket log stores them: fecha at midnight, and
    // Hora on 30 December 1899, the zero day of DAO dates.
    void log(const QDate& dia, const QTime& hora, int operacion, int camarero, int ticket, double total,
             const QString& descripcion = QStringLiteral("Tinte"))
    {
        empresa->insertar("Logusuarios", {{"fecha", QDateTime(dia, QTime(0, 0))},
                                          {"Hora", QDateTime(QDate(1899, 12, 30), hora)},
                                          {"Operacion", operacion},
                                          {"Camarero", camarero},
                                          {"Ticket", ticket},
                                          {"Referencia", "TINTE"},
                                          {"Descripcion", descripcion},
                                          {"Cantidad", 1},
                                          {"pvp", total},
                                          {"Modificado", 0},
                                          {"Total", total}});
    }
    void acceso(const QString& usuario, const QDateTime& cuando, const QString& evento, const QString& accion)
    {
        empresa->insertar("LogControlModificaciones",
                          {{"Usuario", usuario}, {"Fecha", cuando}, {"Evento", evento}, {"accion", accion},
                           {"Observaciones", ""}});
    }
};

TEST_F(ListasHistorico, TheTicketLogOpensOnTheMonthSortedByTicketWithItsSum)
{
    empresa->insertar("Empleados", {{"Codigo", 3}, {"Nombre", "Marta"}});
    log(QDate(2024, 3, 10), QTime(9, 0), 4, 3, 5, 10);
    log(QDate(2024, 3, 31), QTime(20, 0), 5, 9, 3, 5.5, "Abrir Cajon");
    // This row and the next lie one day outside March on either side; their totals of 100 would
    // show at once in the sum.
    log(QDate(2024, 2, 29), QTime(12, 0), 1, 3, 1, 100);
    log(QDate(2024, 4, 1), QTime(0, 0), 1, 3, 2, 100);

    frmHistoricoLog w;
    EXPECT_EQ(w.windowTitle(), "Historicos de Logs");
    EXPECT_EQ(w.txtFechaInicio->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.txtFechaFin->date(), QDate(2024, 3, 31));
    // The one employee plus the entry for all of them.
    EXPECT_EQ(w.cmdCamareros->count(), 2);
    EXPECT_EQ(w.cmdCamareros->itemText(0), "X - Todos");
    EXPECT_EQ(w.cmbtipo->count(), 8);

    const ModeloLista& m = *w.modelo;
    // Two log rows are followed by a row of dashes and one with the sum, so a filled list has two
    // rows more than its records.
    ASSERT_EQ(m.rowCount(), 4);
    // Ticket 3 comes before 5 although it was inserted later and has the later date; the closing
    // rows have no ticket.
    EXPECT_EQ(columna(m, 3), QStringList({"3", "5", "", ""}));
    EXPECT_EQ(m.texto(0, 0), "31-03-2024 20:00:00");
    EXPECT_EQ(m.texto(0, 1), "Varios");
    EXPECT_EQ(m.texto(0, 5), "Abrir Cajon");
    // Waiter 9 has no row in Empleados, so the name is replaced and the record is still listed.
    EXPECT_EQ(m.texto(0, 2), kNoExiste);
    EXPECT_EQ(m.texto(1, 1), "cambiar precios");
    EXPECT_EQ(m.texto(1, 2), "Marta");
    EXPECT_EQ(m.texto(1, 9), "10,00");
    EXPECT_EQ(m.texto(2, 9), "-----");
    EXPECT_EQ(m.texto(3, 9), "15,50");
    EXPECT_EQ(w.txtTotal->text(), "15,50");
}

TEST_F(ListasHistorico, TheTicketLogFiltersOnlyWhenAskedToReload)
{
    empresa->insertar("Empleados", {{"Codigo", 3}, {"Nombre", "Marta"}});
    empresa->insertar("Empleados", {{"Codigo", 4}, {"Nombre", "Iker"}});
    log(QDate(2024, 3, 10), QTime(9, 0), 4, 3, 5, 10);
    log(QDate(2024, 3, 11), QTime(9, 0), 2, 3, 6, 3);
    log(QDate(2024, 3, 12), QTime(9, 0), 4, 4, 7, 2);

    frmHistoricoLog w;
    ASSERT_EQ(w.modelo->rowCount(), 5);
    w.cmbtipo->setCurrentIndex(4);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    emit w.cmbtipo->activated(4);
    w.txtFechaInicio->setDate(QDate(2024, 3, 11));
    EXPECT_EQ(w.modelo->rowCount(), 5) << "choosing a filter or a date waits for the button";

    w.btnActualizar->click();
    // Ticket 5 is dropped by the new start date and ticket 6 by its operation, which leaves ticket
    // 7 with its 2,00.
    EXPECT_EQ(columna(*w.modelo, 3), QStringList({"7", "", ""}));
    EXPECT_EQ(w.txtTotal->text(), "2,00");

    w.txtFechaInicio->setDate(QDate(2024, 3, 1));
    // Index 0 takes the type filter off again, so that only the waiter filter is left: tickets 5
    // and 6 are Marta's, 7 is Iker's.
    w.cmbtipo->setCurrentIndex(0);
    w.cmdCamareros->setCurrentIndex(w.cmdCamareros->findText("3 - Marta"));
    w.btnActualizar->click();
    EXPECT_EQ(columna(*w.modelo, 3), QStringList({"5", "6", "", ""}));

    w.txtFechaInicio->setDate(QDate(2023, 1, 1));
    w.txtFechaFin->setDate(QDate(2023, 1, 31));
    w.btnActualizar->click();
    // Without records the dashes and the sum are left out too, and the total box is empty instead
    // of showing zero.
    EXPECT_EQ(w.modelo->rowCount(), 0);
    EXPECT_EQ(w.txtTotal->text(), "");
}

TEST_F(ListasHistorico, ACompanyWithoutEmployeesStillLoadsItsMonth)
{
    log(QDate(2024, 3, 10), QTime(9, 0), 3, 1, 5, 4);
    frmHistoricoLog w;
    EXPECT_EQ(w.cmdCamareros->count(), 1);
    // One record and the two closing rows, although its waiter is not in Empleados.
    EXPECT_EQ(w.modelo->rowCount(), 3);
}

TEST_F(ListasHistorico, TheSnapshotListFiltersByNumberNewestFirstAndOpensTheViewer)
{
    documento("Presupuestos de Venta", 2400001, {{"Cliente", 7}}, {linea(1, 10, 0, 21)});
    documento("Albaranes de Venta", 2400002, {{"Cliente", 7}}, {linea(1, 10, 0, 21)});
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
    const qint32 a = guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Creada);
    guardarHistoricoLey(2400002, "Albaranes de Venta", AccionHistorico::Creada);
    // The clock dates each snapshot. This one falls late on the last day of March and the next at
    // the first instant of April, to test the end of the range.
    FijarReloj(QDateTime(QDate(2024, 3, 31), QTime(23, 0)));
    const qint32 c = guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Modificacion);
    FijarReloj(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Eliminada);
    // Back to March before the window is built, since it opens on the current month.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));

    FrmHistoricoLey w;
    QList<qint32> abiertos;
    // Replaces the opening of the viewer, so the test sees which snapshot was asked for and no
    // second window appears.
    w.abrirVisor = [&](qint32 id) { abiertos << id; };
    EXPECT_EQ(w.windowTitle(), "Historico Transacciones");
    EXPECT_EQ(w.modelo->rowCount(), 3) << "the last day of the month is in, the next day is not";
    EXPECT_EQ(w.cmbtipo->count(), 3);
    EXPECT_EQ(w.modelo->texto(0, 6), "7 - Lucía Pérez");

    w.txtDocumento->setText("2400001");
    // setText does not emit editingFinished, so leaving the field is imitated by hand.
    emit w.txtDocumento->editingFinished();
    EXPECT_EQ(columna(*w.modelo, 0), QStringList({QString::number(c), QString::number(a)}));
    EXPECT_EQ(w.modelo->texto(0, 4), "Modificacion");
    EXPECT_EQ(w.modelo->texto(0, 1), "31-03-2024 23:00:00");

    // A real double click also makes the cell current, so both are done here. Row 1 is the older
    // snapshot, the one with the id in a.
    w.gridListados->setCurrentIndex(w.modelo->index(1, 2));
    emit w.gridListados->doubleClicked(w.modelo->index(1, 2));
    EXPECT_EQ(abiertos, QList<qint32>({a}));

    w.cmbtipo->setCurrentIndex(w.cmbtipo->findText("Albaranes de Venta"));
    emit w.cmbtipo->activated(w.cmbtipo->currentIndex());
    // The number filter is still on and 2400001 was saved as a quotation, so asking for delivery
    // notes as well leaves nothing.
    EXPECT_EQ(w.modelo->rowCount(), 0);
    w.on_gridListados_doubleClicked();
    EXPECT_EQ(abiertos.size(), 1) << "a double click on an empty list opens nothing";
}

TEST_F(ListasHistorico, TheAccessListReloadsOnEventAndDatesAndBindsItsFilters)
{
    // The ids follow the order of insertion, 1 to 4, while the dates do not. The list sorted by
    // date therefore shows ids 3, 2 and 1, and id 4 is in April.
    acceso("ANA", QDateTime(QDate(2024, 3, 31), QTime(18, 0)), "Login", "Salida");
    acceso("O'Brien", QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "Login", "Entrada");
    acceso("ANA", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "Inventario", "Entrada");
    acceso("ANA", QDateTime(QDate(2024, 4, 1), QTime(8, 0)), "Login", "Entrada");

    FrmHistoricoEntrada w;
    EXPECT_EQ(w.windowTitle(), "Historico Acceso Usuarios");
    EXPECT_EQ(columna(*w.modelo, 2),
              QStringList({"01-03-2024 08:00:00", "02-03-2024 09:00:00", "31-03-2024 18:00:00"}));
    EXPECT_EQ(columna(*w.modelo, 0), QStringList({"3", "2", "1"}));

    w.cmbUser->setCurrentIndex(w.cmbUser->findText("O'Brien"));
    EXPECT_EQ(w.modelo->rowCount(), 3) << "a user choice waits for the button";
    w.btnActualizar->click();
    // The apostrophe would break a query built by joining texts, so this passes only if the name
    // reaches it as a proper value.
    EXPECT_EQ(columna(*w.modelo, 1), QStringList({"O'Brien"}));

    // Back to the first user entry, which is read at the reload that the event choice sets off.
    w.cmbUser->setCurrentIndex(0);
    w.cmbtipo->setCurrentIndex(w.cmbtipo->findText("Login"));
    emit w.cmbtipo->activated(w.cmbtipo->currentIndex());
    EXPECT_EQ(columna(*w.modelo, 0), QStringList({"2", "1"}));

    // Here a changed date reloads at once, unlike in the ticket log; the row of 31 March drops
    // out.
    w.txtFechaFin->setDate(QDate(2024, 3, 30));
    EXPECT_EQ(columna(*w.modelo, 0), QStringList({"2"}));
}

TEST_F(ListasHistorico, TheAccessListExportsUnderItsCaptionAndOpensTheFile)
{
    acceso("ANA", QDateTime(QDate(2024, 3, 31), QTime(18, 0)), "Login", "Salida");
    FrmHistoricoEntrada w;
    Receptor r;
    // Catches the opening of file addresses, so no spreadsheet program is started by the test.
    QDesktopServices::setUrlHandler("file", &r, "abrir");
    // The answer is queued before the click, since the box is shown and answered inside it.
    dialogos().responder(Respuesta::Aceptar);
    w.cmdExcel->click();
    // Taken off before r goes out of scope, because the handler is global and would keep pointing
    // at it.
    QDesktopServices::unsetUrlHandler("file");
    const QString ruta = RutaEnDatos("Historico Acceso Usuarios.xlsx");
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(dialogos().textos(), QStringList{"Se ha guardado el listado en el archivo:\n" + ruta});
    EXPECT_EQ(r.abiertas, QList<QUrl>({QUrl::fromLocalFile(ruta)}));
}

class ImpresionHistorico : public ListasHistorico {
protected:
    void SetUp() override
    {
        // The base goes first because the path of the PDF comes from the test company.
        ListasHistorico::SetUp();
        FijarConsultaImpresoras([] { return QStringList{"PDF"}; });
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf()));
    }
    void TearDown() override
    {
        // The printer and the query are global, so they are put back before the company is taken
        // down and cannot reach the next test.
        FijarImpresoraPrograma(nullptr);
        FijarConsultaImpresoras({});
        ListasHistorico::TearDown();
    }
    QString pdf() const { return empresa->ruta("lista.pdf"); }
    // Needs the pdftotext program on the path. If it is missing or takes over 30 seconds the text
    // is empty or incomplete, and the checks on its contents fail.
    QString textoPdf() const
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf(), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ImpresionHistorico, APrintCarriesTheTitleTheRangeAndTheIssueDate)
{
    log(QDate(2024, 3, 10), QTime(9, 0), 4, 3, 5, 10);
    frmHistoricoLog w;

    // Stands for the printer dialog; false is a cancel, and must leave no file behind.
    w.elegirImpresora = [] { return false; };
    w.cmdImprimir->click();
    EXPECT_FALSE(QFile::exists(pdf())) << "a cancelled printer dialog prints nothing";

    w.elegirImpresora = [] { return true; };
    w.cmdImprimir->click();
    const QString texto = textoPdf();
    EXPECT_TRUE(texto.contains("HISTÓRICO DE LOG")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CORRESPONDIENTE ENTRE LAS FECHAS 01-03-2024 Y 31-03-2024"));
    EXPECT_TRUE(texto.contains("Fecha de emisión: 15/03/24")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("cambiar precios"));
}

TEST_F(ImpresionHistorico, WithoutAPrinterThereIsNoDialogAndTheListGoesToAPdf)
{
    log(QDate(2024, 3, 10), QTime(9, 0), 4, 3, 5, 10);
    frmHistoricoLog w;
    // The chooser must not be called at all here; a call is reported as a failure.
    w.elegirImpresora = [] {
        ADD_FAILURE() << "no printer to choose";
        return false;
    };
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { w.cmdImprimir->click(); });
    for (const char* t : {"HISTÓRICO DE LOG", "CORRESPONDIENTE ENTRE LAS FECHAS 01-03-2024 Y 31-03-2024", "cambiar precios"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

TEST_F(ListasHistorico, TheViewerWindowShowsTheSnapshot)
{
    documento("Albaranes de Venta", 2400012, {{"Cliente", 7}, {"Tipo Portes", "D"}, {"Moneda", 2}},
              {linea(2, 10, 0, 21), linea(1, 8, 0, 0)});
    const qint32 id = guardarHistoricoLey(2400012, "Albaranes de Venta", AccionHistorico::Creada);

    frmHistoricoLeyVisor v;
    v.setNumDocumento(id);
    v.cargar();
    EXPECT_EQ(v.windowTitle(), "Visor Docmento");
    EXPECT_EQ(v.lblDocmento->text(), "Albaran");
    // The viewer shows only the last five digits of 2400012.
    EXPECT_EQ(v.textoCampo(0), "00012");
    EXPECT_EQ(v.comPortes->currentText(), "Debidos");
    EXPECT_EQ(v.modeloArticulos->rowCount(), 2);
    EXPECT_TRUE(v.gridArticulos->isColumnHidden(2));
    EXPECT_FALSE(v.gridArticulos->isColumnHidden(8));
    EXPECT_EQ(v.modeloBases->rowCount(), 2);
    // 2 x 10 plus 21 % is 24,20, and the line of 8 at 0 % brings it to 32,20.
    EXPECT_EQ(v.etiImportes[8]->text(), "32,20");
}

} // namespace

#include "test_VentanasHistorico.moc"
