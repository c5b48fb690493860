// The customer ticket history and the Word documents windows offscreen on a
// 1024×768 screen: opened by their registered names with what their openers
// hand over, the history's rows and a ticket's detail, and the documents'
// lists, generation, opening and mailing, with what each says when it
// cannot act.

#include "ApoyoDocumentos.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "platform/office/ConvertirPdf.h"
#include "reports/HistoricoClientes.h"
#include "reports/ventanas/Frm_historicoClientes.h"
#include "reports/ventanas/RegistroInformes.h"
#include "reports/ventanas/frm_Documentos.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace brv;

namespace pruebas {
namespace {

// Every button and tab of a window is big enough for a finger.
void BotonesDeDedo(const QWidget& v)
{
    // Only buttons that are on screen are measured, so a caller has to bring up the frame or tab
    // it wants checked first. That is why the tests below call this again after a ticket, the
    // status frame or the second tab appears.
    for (const TobrelButton* b : v.findChildren<TobrelButton*>())
        if (b->isVisible()) {
            EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
            // The size hint is the width the button asks for its own contents, so a narrower
            // button would cut its caption.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        }
    for (const QTabBar* t : v.findChildren<QTabBar*>())
        if (t->isVisible()) {
            // Each tab is measured by its own rectangle; the bar's height alone would not tell
            // what a finger can hit.
            for (int i = 0; i < t->count(); ++i)
                EXPECT_GE(t->tabRect(i).height(), 48) << t->tabText(i).toStdString();
        }
}

// The whole window lies on the 1024×768 screen.
void EnPantalla(const QWidget& v)
{
    const QRect pantalla = QApplication::primaryScreen()->geometry();
    // The size is checked first: on a larger screen the containment test below could pass for a
    // window that does not fit 1024×768.
    EXPECT_EQ(pantalla.size(), QSize(1024, 768));
    EXPECT_TRUE(pantalla.contains(v.frameGeometry())) << v.frameGeometry().x() << "," << v.frameGeometry().y() << " "
                                                      << v.frameGeometry().width() << "x" << v.frameGeometry().height();
}

// Pictures are taken only when BRV_CAPTURAS names a folder. The result of the save is not looked
// at, so a capture does not decide a test.
void Captura(QWidget& v, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        v.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

// The click is delivered straight to the widget, and the event loop is then run once so that
// layouts, shows and hides it caused are done before the caller looks.
void Pulsar(QWidget* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Shared ground of both windows' tests: a fixed clock, a registry filled with the report windows,
// and a recorder in place of the system's file opening. Each piece put in by SetUp that outlives
// the fixture has to be taken out in TearDown.
class VentanasDocumentos : public ConDocumentos {
protected:
    void SetUp() override
    {
        ConDocumentos::SetUp();
        // Expected texts depend on this instant: the history's summary row is dated 15-03-2025 and
        // a generated PDF carries 20250315093005 in its name.
        FijarReloj(QDateTime(QDate(2025, 3, 15), QTime(9, 30, 5)));
        // Nothing is really opened. The path is noted and success reported, so a test can compare
        // what the window asked for. The function holds this fixture's address and must not
        // outlive it.
        FijarEjecutarShell([this](const QString& destino, const QString&) {
            abiertos << destino;
            return true;
        });
        RegistrarVentanasInformes();
    }
    void TearDown() override
    {
        // An empty function takes out the recorder, which points into this fixture.
        FijarEjecutarShell({});
        OlvidarVentanas();
        // The mail buttons leave the attachment and the recipient here, where abrirCorreo reads
        // them; they are emptied so that one test's mail does not reach the next.
        CorreoAdjunto.clear();
        CorreoDestinatario.clear();
        ConDocumentos::TearDown();
    }
    // Paths handed to the shell, in the order they were asked for.
    QStringList abiertos;
};

// ------------------------------------------------------------------ the history

class VentanaHistorico : public VentanasDocumentos {
protected:
    void SetUp() override
    {
        // The base goes first because empresa, used from the next line on, is ready only after it.
        VentanasDocumentos::SetUp();
        // The family's name is the second column of a history row: article CORTE leads to family
        // 2, shown as Cortes.
        empresa->insertar("Familias", {{"Codigo", 2}, {"Nombre", "Cortes"}});
        empresa->insertar("Articulos", {{"Referencia", "CORTE"}, {"Descripcion", "Corte"}, {"Familia", 2}});
        // The two tickets differ on purpose in what was paid: 101 costs 17 and takes 20, leaving 3
        // of change, while 102 costs 2 × 6 = 12 and takes exactly 12. Being the newer, 101 is row
        // 0 and 102 is row 1.
        ticket(101, QDate(2025, 3, 14), 20, {{"CORTE", 1, 17}});
        ticket(102, QDate(2025, 3, 1), 12, {{"CORTE", 2, 6}});
    }
    // Writes a header and one row per tuple of article, quantity and price, numbering the lines
    // from 1. The customer is fixed at 12, so the windows under test must ask for that code. The
    // amount handed over is stored as given and is not compared with the lines.
    void ticket(int numero, const QDate& fecha, double entrega, const std::vector<std::tuple<const char*, double, double>>& lineas)
    {
        empresa->insertar("Cabecera Tickets de Venta", {{"Numero", numero},
                                                        {"Cliente", 12},
                                                        {"Fecha", fecha},
                                                        {"Moneda", 2},
                                                        {"FormaPago1", "Efectivo"},
                                                        {"Entrega1", entrega}});
        int n = 1;
        for (const auto& [articulo, cantidad, precio] : lineas)
            empresa->insertar("Lineas Tickets de Venta", {{"Numero", numero},
                                                          {"Linea", n++},
                                                          {"Articulo", articulo},
                                                          {"Descripcion", "Corte de pelo"},
                                                          {"Cantidad", cantidad},
                                                          {"Precio", precio},
                                                          {"IVA", 21}});
    }
    // A click on the row as the user makes it.
    static void clic(Frm_historicoClientes& v, int fila)
    {
        // The row is scrolled into view before its rectangle is asked for: a row out of sight has
        // its rectangle outside the viewport and the click would miss it. The click goes to the
        // viewport because that is the widget in which an item view receives the mouse.
        const QModelIndex i = v.lstHistorico->model()->index(fila, 0);
        v.lstHistorico->scrollTo(i);
        QTest::mouseClick(v.lstHistorico->viewport(), Qt::LeftButton, {}, v.lstHistorico->visualRect(i).center());
        QApplication::processEvents();
    }
};

TEST_F(VentanaHistorico, ElSelectorDeClientesLaAbreModalConSuCliente)
{
    // The opening call below blocks while the modal window is up, so what is to be checked is
    // copied into these locals from inside and compared after the window has gone.
    QString titulo;
    QStringList filas;
    bool modal = false;
    // Queued before the window opens, this runs inside the modal window's own event loop. The wait
    // that follows covers the case where it fires before the window is active.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<Frm_historicoClientes*>(QApplication::activeModalWidget()));
        auto* v = qobject_cast<Frm_historicoClientes*>(QApplication::activeModalWidget());
        titulo = v->windowTitle();
        modal = v->isModal();
        for (int f = 0; f < v->Historico().rowCount(); ++f)
            filas << v->Historico().Texto(f);
        EnPantalla(*v);
        BotonesDeDedo(*v);
        // This button closes the window, which is what lets the blocked opening call return.
        Pulsar(v->TobrelButton1);
    });
    AperturaVentana datos;
    datos.CodigoBusqueda = "12";
    datos.modal = true;
    ASSERT_TRUE(AbrirVentanaRegistrada("Frm_historicoClientes", datos));
    EXPECT_EQ(titulo, "Historico Clientes");
    EXPECT_TRUE(modal);
    // Newest first; the summary adds 17 and 2 × 6.
    EXPECT_EQ(filas, QStringList({"14-03-2025 - Cortes               - Corte de pelo                  -       17,00",
                                  "01-03-2025 - Cortes               - Corte de pelo                  -        6,00",
                                  "15-03-2025 - Historico            - Resumen                        -       29,00"}));
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(VentanaHistorico, UnClicEnUnaLineaMuestraSuTicketSobreLaLista)
{
    Frm_historicoClientes v;
    // The customer has to be set before the window is shown, since showing it is what lists the
    // tickets.
    v.cliente = "12";
    v.show();
    QApplication::processEvents();
    EXPECT_FALSE(v.FrmTickets->isVisible());
    // Rows line up: the list is wide enough for 80 characters of its fixed-pitch font.
    EXPECT_TRUE(QFontInfo(v.lstHistorico->font()).fixedPitch());
    // The viewport is measured and not the list, because the frame and a scroll bar take width
    // away from the rows.
    EXPECT_GE(v.lstHistorico->viewport()->width(),
              QFontMetrics(v.lstHistorico->font()).horizontalAdvance(v.Historico().Texto(0)));
    Captura(v, "historico-clientes");

    clic(v, 0);
    ASSERT_TRUE(v.FrmTickets->isVisible());
    EXPECT_EQ(v.lblFacturaSin->text(), "101");
    EXPECT_EQ(v.lblFecha->text(), "14-03-2025");
    EXPECT_EQ(v.lblF1tex->text(), "Efectivo");
    EXPECT_EQ(v.lblF1Can->text(), "20,00");
    // The tickets fill the first form of payment alone, so the second stays blank instead of
    // showing 0,00.
    EXPECT_EQ(v.lblF2Can->text(), "");
    EXPECT_EQ(v.lblTotal->text(), "17,00");
    EXPECT_EQ(v.lblcambio[1]->text(), "Cambio:");
    // Change is what was handed over less the total: 20,00 − 17,00 = 3,00. Index 1 is the caption
    // and index 0 the amount.
    EXPECT_EQ(v.lblcambio[0]->text(), "3,00");
    ASSERT_EQ(v.msArticulos->rowCount(), 1);
    EXPECT_EQ(v.msArticulos->item(0, 4)->text(), "17,00");
    EXPECT_EQ(v.msArticulos->horizontalHeaderItem(4)->text(), " Total");
    BotonesDeDedo(v);
    Captura(v, "historico-clientes-ticket");

    // Another line's ticket takes its place; this one was paid exactly.
    v.lstHistorico_Click(1);
    EXPECT_EQ(v.lblFacturaSin->text(), "102");
    // 12 handed over for 12 leaves no change, and then the caption goes blank together with the
    // amount.
    EXPECT_EQ(v.lblcambio[1]->text(), "");
    EXPECT_EQ(v.lblcambio[0]->text(), "");
    EXPECT_EQ(v.msArticulos->item(0, 2)->text(), "2,00");

    // This button hides the ticket frame and leaves the window open, as the next click on the list
    // needs.
    Pulsar(v.cmdExit);
    EXPECT_FALSE(v.FrmTickets->isVisible());
    // The summary row opens nothing.
    clic(v, 2);
    EXPECT_FALSE(v.FrmTickets->isVisible());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaHistorico, UnClicMuyAbajoAbreSuTicketYAlFinalEstaElResumen)
{
    // 200 older tickets of one line of 1 euro, 201 to 400, one a day from
    // 1 January 2024: after the two of 2025 (rows 0 and 1), ticket 400 is
    // row 2 and ticket n row 402 − n.
    empresa->bd().Transaccion([&] {
        // Ticket 400 falls on 18 July 2024, 199 days after the first, so the whole batch stays
        // older than the two tickets of 2025 and the row numbers above hold. Each costs 1 and is
        // paid with 1.
        for (int n = 201; n <= 400; ++n)
            ticket(n, QDate(2024, 1, 1).addDays(n - 201), 1, {{"CORTE", 1, 1}});
    });
    Frm_historicoClientes v;
    v.cliente = "12";
    v.show();
    QApplication::processEvents();
    // Opened on its first screenful: the rows out of sight are not read.
    ASSERT_EQ(v.Historico().rowCount(), 203);
    // 203 rows are 200 + 2 tickets and the summary. The count is known at once, while fewer than
    // the 202 ticket lines have been read.
    EXPECT_LT(v.Historico().FilasLeidas(), 202);
    EXPECT_EQ(v.lstHistorico->model()->index(0, 0).data().toString().left(10), "14-03-2025");

    // Far down, as the user scrolls there: row 180 is ticket 222, of 22
    // January 2024 (1 January + 21 days).
    clic(v, 180);
    ASSERT_TRUE(v.FrmTickets->isVisible());
    EXPECT_EQ(v.lblFacturaSin->text(), "222");
    EXPECT_EQ(v.lblFecha->text(), "22-01-2024");
    Pulsar(v.cmdExit);

    // The end: the last line, ticket 201, then the summary, 17 + 2 × 6 + 200 × 1.
    v.lstHistorico->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(v.Historico().Texto(201).left(10), "01-01-2024");
    // Row and ticket number agree here by arithmetic: row 201 holds ticket 402 − 201 = 201.
    EXPECT_EQ(v.Historico().NumeroTicket(201), 201);
    EXPECT_EQ(v.lstHistorico->model()->index(202, 0).data().toString(),
              "15-03-2025 - Historico            - Resumen                        -      229,00");
    // The rectangle must lie wholly inside the viewport, so a summary row cut off at the bottom
    // edge would fail.
    EXPECT_TRUE(v.lstHistorico->viewport()->rect().contains(v.lstHistorico->visualRect(v.lstHistorico->model()->index(202, 0))));
    Captura(v, "historico-clientes-final");
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaHistorico, UnTicketSinLineasLoDiceYDejaLaRejilla)
{
    // A row whose ticket lost its lines after the list was made.
    Frm_historicoClientes v;
    v.cliente = "12";
    v.show();
    QApplication::processEvents();
    // Ticket 101 is shown first so that the grid holds a line, 17,00, that can be recognised
    // afterwards.
    v.lstHistorico_Click(0);
    empresa->bd().Execute("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero] = 102");
    // The answer is queued before the call because the message box asks while the call is running.
    dialogos().responder(Respuesta::Aceptar);
    v.lstHistorico_Click(1);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Listados");
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              "No hay datos que coincidan con la búsqueda especificada,\r\n(o no está bien realizada)");
    // The header of ticket 102 still exists, so its number is shown although its lines are gone;
    // the grid below it still has ticket 101's line.
    EXPECT_EQ(v.lblFacturaSin->text(), "102");
    // The grid keeps the lines it showed.
    ASSERT_EQ(v.msArticulos->rowCount(), 1);
    EXPECT_EQ(v.msArticulos->item(0, 3)->text(), "17,00");
}

TEST_F(VentanaHistorico, UnaLecturaQueFallaSeMuestraYNoDejaNadaDeOtroTicket)
{
    Frm_historicoClientes v;
    v.cliente = "12";
    v.show();
    QApplication::processEvents();
    v.lstHistorico_Click(0);
    // With the table renamed the read raises an error, unlike the test above, where it succeeds
    // and finds nothing. Here the total and the grid must be emptied, so that no figure of ticket
    // 101 stands under number 102.
    RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Lineas Tickets de Venta", "Lineas fuera");
    dialogos().responder(Respuesta::Aceptar);
    v.lstHistorico_Click(1);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error")) << dialogos().textos()[0].toStdString();
    EXPECT_EQ(v.lblFacturaSin->text(), "102");
    EXPECT_EQ(v.lblTotal->text(), "");
    EXPECT_EQ(v.msArticulos->rowCount(), 0);

    // Listing fails too: said, not shown as a customer without tickets.
    Frm_historicoClientes otra;
    otra.cliente = "12";
    dialogos().responder(Respuesta::Aceptar);
    otra.show();
    QApplication::processEvents();
    // The questions were not reset, so the count includes the box of the first window.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.startsWith("Se ha producido el error"));
    EXPECT_EQ(otra.Historico().rowCount(), 0);
}

TEST_F(VentanaHistorico, SinClienteListaElCeroYSinLineasNoHayResumen)
{
    Frm_historicoClientes v;
    EXPECT_EQ(v.cliente, "0");
    v.show();
    QApplication::processEvents();
    // Customer 0 has no tickets, and then the summary row is left out too: the list is empty, not
    // one row of 0,00.
    EXPECT_EQ(v.Historico().rowCount(), 0);
}

// ------------------------------------------------------------------ the documents

class VentanaDocumentos : public VentanasDocumentos {
protected:
    // The window as the customer window opens it, shown without waiting.
    std::unique_ptr<frm_Documentos> abrir(const QString& tabla = "Clientes", const QString& codigo = "12")
    {
        // Table and code go in before the window is shown. The mail opening is replaced by a
        // recorder that reads recipient and attachment at the moment of the call, so what the
        // button left there is what is noted.
        auto v = std::make_unique<frm_Documentos>();
        v->tabla = tabla;
        v->codigo = codigo;
        v->abrirCorreo = [this] { correos << CorreoDestinatario + " " + CorreoAdjunto; };
        v->show();
        QApplication::processEvents();
        return v;
    }
    static QStringList textos(const QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // One entry per mail asked for: the recipient, a space and the attachment's path.
    QStringList correos;
};

TEST_F(VentanaDocumentos, LaFichaLaAbrePorSuNombreUnaSolaVez)
{
    plantilla("Contrato.docx", "<w:p><w:r><w:t>{Razon Social}</w:t></w:r></w:p>");
    const QString documentos = CrearCarpetasDocumentos("Clientes").documentos;
    // Two empty files are enough, since the list goes by name. The window for customer 12 must
    // show the first and leave out the one of customer 1.
    for (const char* f : {"12 - N - Carta - 20250101000000.pdf", "1 - Uno - Carta - 20250101000000.pdf"}) {
        QFile pdf(QDir(documentos).filePath(f));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    }
    QString titulo, rotulo, rotulo2;
    QStringList plantillas, creados;
    bool una = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<frm_Documentos*>(QApplication::activeModalWidget()));
        auto* v = qobject_cast<frm_Documentos*>(QApplication::activeModalWidget());
        titulo = v->windowTitle();
        rotulo = v->lbl_texto->text();
        rotulo2 = v->lbl_texto2->text();
        plantillas = textos(v->FileRegistro);
        creados = textos(v->FileCreados);
        // Asked again while it is shown: the same window, no second one.
        AperturaVentana otra;
        otra.tabla = "Clientes";
        otra.CodigoBusqueda = "1";
        otra.modal = true;
        // Although this asks for a modal window, it has to return at once: the open window is kept
        // and code 1 is ignored. The three conditions in una check the instance, its code and the
        // number of windows.
        AbrirVentanaRegistrada("frm_Documentos", otra);
        int ventanas = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            ventanas += qobject_cast<frm_Documentos*>(w) != nullptr;
        una = frm_Documentos::Instancia() == v && v->codigo == "12" && ventanas == 1;
        EnPantalla(*v);
        BotonesDeDedo(*v);
        Pulsar(v->cmdExit);
    });
    AperturaVentana datos;
    datos.tabla = "Clientes";
    datos.CodigoBusqueda = "12";
    datos.modal = true;
    ASSERT_TRUE(AbrirVentanaRegistrada("frm_Documentos", datos));
    EXPECT_EQ(titulo, "Documentos Personalizados");
    EXPECT_EQ(rotulo, "12 - N");
    EXPECT_EQ(rotulo2, "12 - N");
    EXPECT_EQ(plantillas, QStringList{"Contrato.docx"});
    EXPECT_EQ(creados, QStringList{"12 - N - Carta - 20250101000000.pdf"});
    EXPECT_TRUE(una);
    // Closing clears the instance, so the next opening gets a new window.
    EXPECT_EQ(frm_Documentos::Instancia(), nullptr);
}

TEST_F(VentanaDocumentos, GenerarHaceElPdfYLoAbreOLoEnvia)
{
    plantilla("Contrato.docx", "<w:p><w:r><w:t>Contrato de {Razon Social}</w:t></w:r></w:p>");
    convertidor();
    auto v = abrir();
    Captura(*v, "documentos");
    // The first template comes already chosen, so the button below works without a selection.
    ASSERT_EQ(v->FileRegistro->currentRow(), 0);
    dialogos().responder(Respuesta::Aceptar);
    Pulsar(v->cmdProcesar);
    EXPECT_EQ(dialogos().textos(), QStringList{" Plantilla Creada Correctamente "});
    // The name is made of code, customer, template without its extension, and the clock's date and
    // time: 15 March 2025, 09:30:05 gives 20250315093005.
    const QString pdf = CarpetaDatos() + "/Documentos/Clientes/12 - N - Contrato - 20250315093005.pdf";
    EXPECT_EQ(v->UltimoPdf(), pdf);
    ASSERT_TRUE(v->FrmEstado->isVisible());
    EXPECT_EQ(v->lblMensaje->text(), " Proceso Completado");
    EXPECT_TRUE(v->btnEmail->isVisible());
    EXPECT_TRUE(v->btnPDF->isVisible());
    EXPECT_TRUE(v->cmdAceptar->isVisible());
    EXPECT_EQ(v->progreso->value(), v->progreso->maximum());
    BotonesDeDedo(*v);
    Captura(*v, "documentos-generado");

    Pulsar(v->btnPDF);
    EXPECT_EQ(abiertos, QStringList{pdf});
    Pulsar(v->btnEmail);
    EXPECT_EQ(correos, QStringList{"n@correo.test " + pdf});
    Pulsar(v->cmdAceptar);
    EXPECT_FALSE(v->FrmEstado->isVisible());

    // The second tab keeps the list it was opened with; at the next opening
    // the new PDF is listed, opened and mailed from there.
    EXPECT_EQ(v->FileCreados->count(), 0);
    // The old window is destroyed before the new one is made; assigning directly would have both
    // alive at once.
    v.reset();
    v = abrir();
    v->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(textos(v->FileCreados), QStringList{QFileInfo(pdf).fileName()});
    Pulsar(v->btnVerPDF);
    // A double click on the file, as the list reports it.
    emit v->FileCreados->itemDoubleClicked(v->FileCreados->item(0));
    // Three openings of the same file: the status frame's button, the second tab's button and the
    // double click. No row was chosen by hand, so the list must come with its first file selected.
    EXPECT_EQ(abiertos, QStringList({pdf, pdf, pdf}));
    Pulsar(v->BtnEnviarMail);
    EXPECT_EQ(correos.size(), 2);
    // value() gives an empty text when there is no second entry, where indexing would go out of
    // range after the failed size check.
    EXPECT_EQ(correos.value(1), "n@correo.test " + pdf);
    BotonesDeDedo(*v);
    Captura(*v, "documentos-generados");
}

TEST_F(VentanaDocumentos, SinLibreOfficeSoloSuMotivo)
{
    // Setting no program still lets an installed one be found, so the test can run only where
    // there is none.
    FijarProgramaConversionPdf(QString());
    if (!ProgramaConversionPdf().isEmpty())
        GTEST_SKIP() << "LibreOffice está instalado: su falta no se puede probar aquí.";
    plantilla("Contrato.docx", "<w:p><w:r><w:t>{Razon Social}</w:t></w:r></w:p>");
    auto v = abrir();
    dialogos().responder(Respuesta::Aceptar);
    Pulsar(v->cmdProcesar);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    QString motivo;
    // The expected text is obtained by asking the converter itself for its reason, so the test
    // follows any change in the wording.
    convertirWordPdf(plantilla("Otra.docx", "<w:p/>"), CarpetaDatos() + "/otra.pdf", &motivo);
    EXPECT_EQ(dialogos().preguntas()[0].texto, motivo);
    EXPECT_EQ(v->lblMensaje->text(), motivo);
    EXPECT_TRUE(v->UltimoPdf().isEmpty());
    EXPECT_FALSE(v->btnEmail->isVisible());
    EXPECT_FALSE(v->btnPDF->isVisible());
    EXPECT_TRUE(v->cmdAceptar->isVisible());
    EXPECT_EQ(v->FileCreados->count(), 0);
    // A failed conversion must leave no working copy behind.
    EXPECT_TRUE(ficheros("Plantillas/tmp").isEmpty());
}

TEST_F(VentanaDocumentos, AgregarPlantillaConElDialogoDeFicheros)
{
    const QString fuera = empresa->ruta("fuera");
    QDir().mkpath(fuera);
    EscribirCartaWord(fuera + "/Bienvenida.docx", "<w:p/>");
    // The file is empty, so only its name marks it as an old Word document.
    QFile antigua(fuera + "/Antigua.doc");
    ASSERT_TRUE(antigua.open(QIODevice::WriteOnly));
    antigua.close();
    auto v = abrir("Empleados", "3");
    // Employee 3 has no record. The caption says so, and templates can still be added to that
    // table's folder.
    EXPECT_EQ(v->lbl_texto->text(), "3 -  ¡¡ NO EXISTE !! ");
    dialogos().responderTexto(fuera + "/Bienvenida.docx");
    Pulsar(v->btnAgregarPlantilla);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, "Abrir imagen");
    EXPECT_EQ(dialogos().preguntas()[0].filtro, "Archivos Word (*.docx *.doc)");
    EXPECT_EQ(textos(v->FileRegistro), QStringList{"Bienvenida.docx"});
    EXPECT_EQ(ficheros("Plantillas/Empleados"), QStringList{"Bienvenida.docx"});

    dialogos().reiniciar();
    dialogos().responderTexto(antigua.fileName());
    dialogos().responder(Respuesta::Aceptar);
    Pulsar(v->btnAgregarPlantilla);
    // One question is the file dialog and the other the refusal, so a refused template costs two
    // answers.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.startsWith("La plantilla «Antigua.doc» es un documento de Word antiguo"));
    EXPECT_EQ(textos(v->FileRegistro), QStringList{"Bienvenida.docx"});

    // Cancelled: nothing happens.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    Pulsar(v->btnAgregarPlantilla);
    // The single question is the file dialog itself; no message follows a cancel.
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

TEST_F(VentanaDocumentos, LosBotonesSinDocumentoElegidoDicenPorQue)
{
    auto v = abrir();
    v->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    // Each of the two buttons raises a box of its own, so two answers are queued.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    Pulsar(v->btnVerPDF);
    Pulsar(v->BtnEnviarMail);
    EXPECT_EQ(dialogos().textos(), QStringList({"Elija en la lista el documento que quiere ver.",
                                                "Elija en la lista el documento que quiere enviar."}));
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(correos.isEmpty());

    // Generating without a template says so too, in the status frame and a box.
    v->SSTab1->setCurrentIndex(0);
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    Pulsar(v->cmdProcesar);
    EXPECT_EQ(dialogos().textos(), QStringList{"Elija en la lista la plantilla del documento."});
    EXPECT_FALSE(v->btnPDF->isVisible());
}

} // namespace
} // namespace pruebas
