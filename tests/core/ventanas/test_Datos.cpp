// Phone book, notes, child-row replacement, the agenda-slot check and the
// quick-add offer against real database files in the test's data folder.

#include "apoyo/DialogosGuion.h"
#include "core/FilasHijas.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/modAnotaciones.h"
#include "core/modAyuda.h"
#include "core/modTelefonos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/frmAnotaciones.h"
#include "core/ventanas/frmTelefonos.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "schema/Esquema.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// A main window to centre in, with a message on its status line.
struct Principal {
    QMainWindow ventana;
    Principal()
    {
        ventana.setCentralWidget(new QWidget);
        // Asking for the status bar creates it, so it takes its height from the client area before
        // anything is measured.
        ventana.statusBar()->show();
        ventana.resize(1200, 900);
        // A corner away from 0,0 makes screen and window coordinates differ, so a missing
        // conversion shows up in the checks.
        ventana.move(40, 30);
        ventana.show();
        FijarFormularioPrincipal(&ventana);
    }
    // The body runs before ventana is destroyed, so the helpers are not left with a pointer to a
    // dead window.
    ~Principal() { FijarFormularioPrincipal(nullptr); }
    // The top left corner of a window of that frame size centred in the client area.
    QPoint centro(const QWidget& w) const
    {
        const QWidget* c = ventana.centralWidget();
        // Includes the frame, so w must have been shown before its size is asked for.
        const QSize t = w.frameGeometry().size();
        return c->mapToGlobal(QPoint((c->width() - t.width()) / 2, (c->height() - t.height()) / 2));
    }
};

// The pointer moves over the widget.
void moverPuntero(QWidget* w)
{
    const QPointF p(w->rect().center());
    // Carries both the local and the screen position, and is delivered without moving the real
    // pointer.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Gives each test two new databases: the agenda, and a company file holding customer 12,
// "Peluquería Ana". Tests seed and read rows through these two handles, while the notes window
// works through the shared BaseDatosEmpresaAbierta.
class ConBases : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        // Files from an earlier test go first, so no table or row is carried over.
        QFile::remove(RutaEnDatos(kBaseAgenda));
        QFile::remove(RutaEnDatos("01.MDB"));
        agenda = dao::Database::CreateDatabase(kBaseAgenda);
        esquema::CrearTablas(agenda, esquema::TablasAgenda());
        empresa = dao::Database::CreateDatabase("01.MDB");
        esquema::CrearTablas(empresa, esquema::TablasAnotaciones());
        // The customer table is made by hand with just a code and a name, enough for the windows
        // to look up a record.
        empresa.Execute("CREATE TABLE [Clientes] ([Codigo] TEXT(10), [Razon Social] TEXT(50), "
                        "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))");
        empresa.Execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES ('12', 'Peluquería Ana')");
        // This global names the open company; the notes window cannot load without it.
        FicheroEmpresa = "01.MDB";
    }
    void TearDown() override
    {
        // A registered handler may hold references to locals of the test that has just ended, so
        // none may reach the next one.
        OlvidarVentanas();
        // Loading a notes window opens this global connection. It is closed here so that the next
        // test starts with it shut and the file can be replaced.
        if (BaseDatosEmpresaAbierta.isOpen())
            BaseDatosEmpresaAbierta.Close();
        FicheroEmpresa.clear();
        agenda.Close();
        empresa.Close();
        ConDialogos::TearDown();
    }
    dao::Database agenda;
    dao::Database empresa;
};

// Notes come back in stored order, which the order checks below rely on.
std::vector<Anotacion> notasGuardadas(dao::Database& bd) { return LeerAnotaciones(bd, "Clientes", "12"); }

} // namespace

class FilasHijasTest : public ConBases {};

// Replacing a record's notes must be all or nothing. The first new row fits and only the second
// fails, so the old rows survive only if the whole replacement is undone.
TEST_F(FilasHijasTest, AFailedRewriteLeavesTheStoredRowsIntact)
{
    GuardarAnotaciones(empresa, "Clientes", "12", {{"01-02-2024", "Tinte"}, {"", "Corte"}});
    // A second customer shows that a rewrite touches the rows of its own code and no others.
    GuardarAnotaciones(empresa, "Clientes", "13", {{"", "Otro cliente"}});
    // The second row is longer than its column: the write fails half-way.
    EXPECT_THROW(GuardarAnotaciones(empresa, "Clientes", "12",
                                    {{"", "Nueva"}, {"", QString(300, QLatin1Char('x'))}}),
                 std::exception);
    const auto notas = notasGuardadas(empresa);
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_EQ(notas[0].Descripcion, QString("Tinte"));
    EXPECT_EQ(notas[1].Descripcion, QString("Corte"));
    EXPECT_EQ(LeerAnotaciones(empresa, "Clientes", "13").size(), 1u);
}

TEST_F(FilasHijasTest, ANoteWithAControlCharacterIsRefusedNamingItsRow)
{
    GuardarAnotaciones(empresa, "Clientes", "12", {{"01-02-2024", "Tinte"}});
    const struct {
        Anotacion fila;
        const char* motivo;
    } casos[] = {
        {{"", QStringLiteral("antes") + QChar(0) + QStringLiteral("después")},
         "La anotación de la línea 2 tiene un carácter que no se puede guardar."},
        {{"", "Corte\tlavado"}, "La anotación de la línea 2 tiene un carácter que no se puede guardar."},
        {{"01\x0102", "Corte"}, "La fecha de la anotación de la línea 2 tiene un carácter que no se puede guardar."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        try {
            GuardarAnotaciones(empresa, "Clientes", "12", {{"", "Nueva"}, c.fila});
            // Reached only if nothing was thrown, which means the bad row was accepted.
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.motivo));
        }
        // The good first row must not have been stored either: only the earlier note is left.
        const auto notas = notasGuardadas(empresa);
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_EQ(notas[0].Descripcion, QString("Tinte"));
    }
}

class Telefonos : public ConBases {};

// Leaving a tab saves that tab, and closing saves the tab on show. Each line keeps its place in
// the grid, and lines without a phone are not stored.
TEST_F(Telefonos, TabsAreSavedWhenLeftAndOnCloseAndRowsWithoutPhoneAreDropped)
{
    {
        // The inner block destroys this window before the rows are read and a second window is
        // opened.
        frmTelefonos v;
        ASSERT_TRUE(v.cargado());
        v.show();
        // Column 0 is the name and column 1 the phone, which decides whether the line is stored.
        v.gridTelefonos[0]->fijarTextoCelda(0, 0, "Ana");
        v.gridTelefonos[0]->fijarTextoCelda(0, 1, "600111222");
        // Has a name and a third column but no phone, so it is dropped although it is not empty.
        v.gridTelefonos[0]->fijarTextoCelda(2, 0, "Sin teléfono");
        v.gridTelefonos[0]->fijarTextoCelda(2, 2, "a@b.es");
        v.tabFichero->setCurrentIndex(3); // saves tab 0
        auto tab0 = LeerTelefonos(agenda, 0);
        ASSERT_EQ(tab0.size(), 1u);
        // The stored line is the grid row plus one: row 0 gives 1, and row 4 below gives 5.
        EXPECT_EQ(tab0[0].Linea, 1);
        EXPECT_EQ(tab0[0].Nombre, QString("Ana"));
        v.gridTelefonos[3]->fijarTextoCelda(4, 0, "Gómez");
        v.gridTelefonos[3]->fijarTextoCelda(4, 1, "943000000");
        // Tab 0 was saved before this edit and is not shown at closing, so the text is lost; the
        // count of 1 below proves it.
        v.gridTelefonos[0]->fijarTextoCelda(1, 1, "no se guarda"); // tab 0 is not shown
        v.close(); // saves only the current tab
    }
    auto tab3 = LeerTelefonos(agenda, 3);
    ASSERT_EQ(tab3.size(), 1u);
    EXPECT_EQ(tab3[0].Linea, 5);
    EXPECT_EQ(LeerTelefonos(agenda, 0).size(), 1u);

    frmTelefonos otra;
    EXPECT_EQ(otra.gridTelefonos[3]->textoCelda(4, 0), QString("Gómez"));
    EXPECT_EQ(otra.gridTelefonos[0]->textoCelda(2, 0), QString()); // gone on reopening
}

TEST_F(Telefonos, OpensCentredAndThePointerOnTheTabsClearsTheStatusLine)
{
    // Declared before the phone book, so it is destroyed after it and stays registered for as long
    // as that window lives.
    Principal principal;
    frmTelefonos v;
    v.show();
    EXPECT_EQ(v.pos(), principal.centro(v));
    MostrarMensajeEstado("Buscar.");
    // The move is sent to the tab bar itself, the child widget that lies under the pointer there.
    moverPuntero(v.tabFichero->tabBar());
    EXPECT_EQ(MensajeEstado(), QString());
    v.close();
}

// F5 writes each stored entry back over its own row and leaves the other rows alone: row 0 returns
// to "Ana", row 1 keeps "Tecleado".
TEST_F(Telefonos, F5ShowsStoredEntriesOverTheGridWithoutEmptyingIt)
{
    GuardarTelefonos(agenda, 0, {{1, "Ana", "600", ""}});
    frmTelefonos v;
    v.show();
    v.gridTelefonos[0]->fijarTextoCelda(0, 0, "Cambiado");
    v.gridTelefonos[0]->fijarTextoCelda(1, 0, "Tecleado");
    v.gridTelefonos[0]->setFocus();
    QTest::keyClick(v.gridTelefonos[0], Qt::Key_F5);
    EXPECT_EQ(v.gridTelefonos[0]->textoCelda(0, 0), QString("Ana"));
    EXPECT_EQ(v.gridTelefonos[0]->textoCelda(1, 0), QString("Tecleado"));
    v.close();
}

TEST_F(Telefonos, SearchChangesToTheChosenEntrysTab)
{
    // Stands in for the search window and answers at once. The last value, "7", is the tab the
    // phone book must turn to.
    RegistrarBuscador([](const PeticionBusqueda& p) {
        EXPECT_EQ(p.tabla, QString("Telefonos"));
        return ResultadoBusqueda{true, "Ana", "7"};
    });
    frmTelefonos v;
    v.show();
    v.BuscarTelefono();
    EXPECT_EQ(v.tabFichero->currentIndex(), 7);
    v.close();
}

TEST_F(Telefonos, WithoutTheAgendaDatabaseTheWindowShowsTheErrorAndCloses)
{
    // Closed first, because a file that is still open may refuse to be deleted.
    agenda.Close();
    QFile::remove(RutaEnDatos(kBaseAgenda));
    // The load runs in the constructor, so the answer to its error box must be queued before v
    // exists.
    dialogos().responder(Respuesta::Aceptar);
    frmTelefonos v;
    EXPECT_FALSE(v.cargado());
    EXPECT_TRUE(dialogos().textos().value(0).startsWith("Se ha producido el error"));
    // Gives TearDown an open agenda to close again.
    agenda = dao::Database::CreateDatabase(kBaseAgenda);
}

class Anotaciones : public ConBases {
protected:
    // The table and the code are set before show, because showing the window loads the notes for
    // them. show returns at once, so the test can go on driving the window.
    std::unique_ptr<frmAnotaciones> abrir(const QString& codigo = "12")
    {
        auto v = std::make_unique<frmAnotaciones>();
        v->fichero = "Clientes";
        v->codigo = codigo;
        v->show();
        return v;
    }
};

TEST_F(Anotaciones, ARecordWithoutNotesShowsOneRowAndSavesTheFirstNote)
{
    auto v = abrir();
    EXPECT_EQ(v->Label2->text(), QString("Codigo:"));
    EXPECT_EQ(v->Label3->text(), QString("Razon Social:"));
    // The label keeps a trailing blank after the name, while the window title has none.
    EXPECT_EQ(v->etiNombre[1]->text(), QString("Peluquería Ana "));
    EXPECT_EQ(v->windowTitle(), QString("Anotaciones de Clientes: 12 - Peluquería Ana"));
    // A record with no notes still offers one empty row to type in.
    EXPECT_EQ(v->gridArticulos->rowCount(), 1);
    v->gridArticulos->setCurrentCell(0, 1);
    // Typing on a cell opens the editor with that character as its text, and Return writes it to
    // the grid. Only then do the notes count as modified.
    QTest::keyClick(v->gridArticulos, 'T');
    QTest::keyClick(v->txtEdit(), Qt::Key_Return);
    EXPECT_TRUE(v->Modificado());
    EXPECT_TRUE(v->boton("guardar")->isEnabled());
    // Ctrl+G saves, and a successful save clears the modified mark.
    QTest::keyClick(v->gridArticulos, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(v->Modificado());
    const auto notas = notasGuardadas(empresa);
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].Descripcion, QString("T"));
}

TEST_F(Anotaciones, OpensAtTheLowerRightOfTheMainWindowAndClearsTheStatusLine)
{
    Principal principal;
    auto v = abrir();
    // 200 twips are 13 pixels; the status bar's height is kept clear too.
    const QRect g = principal.ventana.geometry();
    const int barra = principal.ventana.statusBar()->height();
    // The main window starts at 40 and is 1200 wide, so its right edge is at 1240; a notes window
    // 500 wide would open at 1240 - 513 = 727. Vertically the status bar's height is subtracted as
    // well.
    EXPECT_EQ(v->pos(), QPoint(g.x() + g.width() - (v->width() + 13), g.y() + g.height() - (v->height() + barra + 13)));

    MostrarMensajeEstado("Guarda los datos.");
    // A grid receives mouse moves on its viewport, not on the outer widget.
    moverPuntero(v->gridArticulos->viewport());
    EXPECT_EQ(MensajeEstado(), QString());
    MostrarMensajeEstado("Guarda los datos.");
    // Changing the current cell clears the line too, without any pointer move.
    v->gridArticulos->setCurrentCell(0, 1);
    EXPECT_EQ(MensajeEstado(), QString());
    v->close();
}

TEST_F(Anotaciones, TheLoadOpensTheSharedConnectionAndMarksAMissingRecord)
{
    // Holds because TearDown closes the shared connection after each test; otherwise the check
    // after the load would prove nothing.
    ASSERT_FALSE(BaseDatosEmpresaAbierta.isOpen());
    auto v = abrir("99");
    // A code with no record is not a failed load: the window stays usable and marks the name
    // instead.
    EXPECT_TRUE(v->cargado());
    EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
    EXPECT_EQ(v->etiNombre[1]->text(), QString(" ¡¡ NO EXISTE !!  "));
    EXPECT_EQ(v->windowTitle(), QString("Anotaciones de Clientes: 99 -  ¡¡ NO EXISTE !! "));
    v->close();
}

TEST_F(Anotaciones, WithoutAnOpenCompanyTheWindowShowsTheErrorAndCloses)
{
    // An empty name means no company is open. The load fails when abrir shows the window, so the
    // answer is queued before it.
    FicheroEmpresa.clear();
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir();
    EXPECT_FALSE(v->cargado());
    EXPECT_TRUE(dialogos().textos().value(0).startsWith("Se ha producido el error"));
}

TEST_F(Anotaciones, InsertingInTheMiddleStoresTheNotesInScreenOrder)
{
    GuardarAnotaciones(empresa, "Clientes", "12", {{"", "1"}, {"", "2"}, {"", "3"}, {"", "4"}, {"", "5"}});
    auto v = abrir();
    v->gridArticulos->setCurrentCell(1, 0);
    // The new row goes below the current one and becomes current: from row 1 to row 2.
    QTest::mouseClick(v->btnArtNuevo, Qt::LeftButton);
    EXPECT_EQ(v->gridArticulos->currentRow(), 2);
    EXPECT_FALSE(v->Modificado()); // inserting alone changes nothing
    v->gridArticulos->setCurrentCell(2, 1);
    QTest::keyClick(v->gridArticulos, 'n');
    QTest::keyClick(v->txtEdit(), Qt::Key_Return);
    // Saving rewrites the notes in grid order, so "n" lands between "2" and "3" and the later ones
    // move down.
    v->GuardarCambiosAnotaciones();
    QStringList orden;
    for (const auto& n : notasGuardadas(empresa))
        orden << n.Descripcion;
    EXPECT_EQ(orden, (QStringList{"1", "2", "n", "3", "4", "5"}));
}

TEST_F(Anotaciones, DeletingTheOnlyRowEmptiesItAndMarksTheNotesModified)
{
    GuardarAnotaciones(empresa, "Clientes", "12", {{"01-01-2024", "Única"}});
    auto v = abrir();
    // The grid never drops below one row, so deleting the last one blanks it.
    QTest::mouseClick(v->btnArtEliminar, Qt::LeftButton);
    EXPECT_EQ(v->gridArticulos->rowCount(), 1);
    EXPECT_EQ(v->gridArticulos->textoCelda(0, 1), QString());
    EXPECT_TRUE(v->Modificado());
    v->GuardarCambiosAnotaciones();
    const auto notas = notasGuardadas(empresa);
    // The blank row is saved as a note with an empty text, so one note is stored, not none.
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].Descripcion, QString());
}

TEST_F(Anotaciones, CloseQuestionCancelKeepsTheWindowAndYesSaves)
{
    auto v = abrir();
    v->gridArticulos->setCurrentCell(0, 1);
    QTest::keyClick(v->gridArticulos, 'x');
    QTest::keyClick(v->txtEdit(), Qt::Key_Return);
    // One answer for two calls to reject: the first asks and is cancelled, and the count of one
    // question shows that the second did not ask.
    dialogos().responder(Respuesta::Cancelar);
    v->reject();
    EXPECT_TRUE(v->isVisible());
    v->reject(); // nothing pending any more: closes without asking, changes lost
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(notasGuardadas(empresa).empty());
    EXPECT_EQ(dialogos().preguntas().size(), 1u);

    auto w = abrir();
    w->gridArticulos->setCurrentCell(0, 1);
    QTest::keyClick(w->gridArticulos, 'y');
    QTest::keyClick(w->txtEdit(), Qt::Key_Return);
    // Yes saves before closing, which the stored note confirms.
    dialogos().responder(Respuesta::Si);
    w->reject();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(notasGuardadas(empresa).size(), 1u);
}

// A failed save must lose nothing on either side: the old note stays in the database, and the long
// text stays on screen, still marked as modified.
TEST_F(Anotaciones, AFailedSaveKeepsTheOldNotesAndTheScreen)
{
    GuardarAnotaciones(empresa, "Clientes", "12", {{"", "Antigua"}});
    auto v = abrir();
    v->gridArticulos->setCurrentCell(0, 1);
    QTest::keyClick(v->gridArticulos, Qt::Key_Space);
    // QLineEdit cuts setText to its maximum length, so the limit is raised to let the 300
    // characters through.
    v->txtEdit()->setMaxLength(400);
    v->txtEdit()->setText(QString(300, QLatin1Char('z'))); // beyond the column
    QTest::keyClick(v->txtEdit(), Qt::Key_Return);
    dialogos().responder(Respuesta::Aceptar); // the error box
    v->GuardarCambiosAnotaciones();
    EXPECT_TRUE(dialogos().textos().value(0).startsWith("Se ha producido el error"));
    EXPECT_TRUE(v->Modificado());
    EXPECT_EQ(v->gridArticulos->textoCelda(0, 1).size(), 300);
    ASSERT_EQ(notasGuardadas(empresa).size(), 1u);
    EXPECT_EQ(notasGuardadas(empresa)[0].Descripcion, QString("Antigua"));
    // Answers the closing question, since the changes are still pending; No leaves without another
    // attempt to save.
    dialogos().responder(Respuesta::No);
    v->reject();
}

class HuecoAgenda : public ConBases {};

// A slot is the date, the employee and the line together. Each later check changes just one of the
// three and must find it free.
TEST_F(HuecoAgenda, DetectsATakenSlotAndNotAFreeOne)
{
    agenda.Execute("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) VALUES (?, ?, ?, ?)",
                   {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 4, 9, QString("Corte\nAna\n")});
    // HuecoAgendaOcupado takes no database and has to reach the file by itself, so the test gives
    // up its own handle first.
    agenda.Close();
    EXPECT_TRUE(HuecoAgendaOcupado("15-03-2024", 4, 9));
    EXPECT_FALSE(HuecoAgendaOcupado("15-03-2024", 4, 10));
    EXPECT_FALSE(HuecoAgendaOcupado("15-03-2024", 5, 9));
    EXPECT_FALSE(HuecoAgendaOcupado("16-03-2024", 4, 9));
    // Reopened so that TearDown has an open agenda to close.
    agenda = dao::Database::OpenDatabase(kBaseAgenda);
}

class AltaRapida : public ConBases {};

TEST_F(AltaRapida, ExistingMissingAndEmptyCodes)
{
    QWidget w;
    auto* codigo = new QLineEdit(&w);
    // Starts with a text that is never expected, so each check proves the label was written.
    auto* nombre = new QLabel("antes", &w);
    codigo->setText("12");
    // The code exists, so its name is filled in and nothing is asked.
    OfrecerAltaCodigo(empresa, codigo, nombre, "Clientes", "Razon Social");
    EXPECT_EQ(nombre->text(), QString("Peluquería Ana"));
    EXPECT_TRUE(dialogos().preguntas().empty());

    std::vector<AperturaVentana> abiertas;
    // Stands in for the customer window: it records the request and creates nothing.
    RegistrarVentana("frmClientes", [&](const AperturaVentana& a) { abiertas.push_back(a); });
    codigo->setText("99");
    // After No the label marks the code as missing and no window is opened.
    dialogos().responder(Respuesta::No);
    OfrecerAltaCodigo(empresa, codigo, nombre, "Clientes", "Razon Social");
    EXPECT_EQ(nombre->text(), QString(" ¡¡ NO EXISTE !! "));
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(dialogos().textos().value(0), QString("El código 99 no existe.\n¿Desea darlo de alta?"));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QString("Clientes"));

    // Yes passes the typed code on to the window. The label still says the code is missing,
    // because the handler above added no customer.
    dialogos().responder(Respuesta::Si);
    OfrecerAltaCodigo(empresa, codigo, nombre, "Clientes", "Razon Social");
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].AltaRapida, QString("99"));
    EXPECT_EQ(nombre->text(), QString(" ¡¡ NO EXISTE !! "));

    // An empty code just clears the name; no answer is queued, as no question is expected.
    codigo->clear();
    OfrecerAltaCodigo(empresa, codigo, nombre, "Clientes", "Razon Social");
    EXPECT_EQ(nombre->text(), QString());
}
