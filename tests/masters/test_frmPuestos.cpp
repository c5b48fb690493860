// The stations and salons windows: their history tabs show the figures of
// the record (and say so when another company's ticket is asked for), each
// key acts once, unsaved work is never dropped without the question, and
// deleting a station or salon that others name tells how many do.

#include "ApoyoPuestos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "ui/PestanasHistorial.h"
#include "masters/ventanas/frmPuestos.h"
#include "masters/ventanas/frmSalones.h"
#include "platform/print/Impresoras.h"
#include "schema/Pasos.h"
#include "platform/print/Superficie.h"
#include "ui/GraficoAcumulados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// Reads the display text of a cell, so the expectations below are written as the user sees them,
// with a decimal comma ("78,88") and not as numbers.
QString Celda(const QTableView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString();
}

// Fixture shared by both windows. Opening a ticket or a station is replaced by a note in abiertos,
// so a test can check which record was asked for and how many times without building the target
// window.
class VentanasPuestos : public pruebas::ConPuestos {
protected:
    // The base goes first because the users are added to the company it provides. "ana" holds four
    // rights and "sinPermisos" just C52, so switching UsuarioActual is enough to turn an accepted
    // action into a refused one.
    void SetUp() override
    {
        ConPuestos::SetUp();
        // The code also shows up in what the windows store: the picture test expects the folder
        // 01PUESTOS, which is this code plus a fixed name.
        CodigoEmpresa = QStringLiteral("01");
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")});
        empresa->usuario(QStringLiteral("sinPermisos"), QString(), {QStringLiteral("C52")});
        UsuarioActual = QStringLiteral("ana");
        // The handlers capture this fixture, so they must not outlive it; TearDown removes them
        // with OlvidarVentanas().
        RegistrarVentana(QStringLiteral("frmTicket1024"),
                         [this](const AperturaVentana& a) { abiertos << QStringLiteral("ticket ") + a.CodigoBusqueda; });
        RegistrarVentana(QStringLiteral("frmPuestos"),
                         [this](const AperturaVentana& a) { abiertos << QStringLiteral("puesto ") + a.CodigoBusqueda; });
    }
    // Undoes SetUp from the outside in. The windows are destroyed while the company, the handlers
    // and the globals still stand, and the base is taken down last. The globals are emptied so
    // that the next test does not inherit a user or a company.
    void TearDown() override
    {
        puestos.reset();
        salones.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        ConPuestos::TearDown();
    }
    // Opens a station window already showing the given code. The reference stays valid until the
    // next call or puestos.reset(). On reassignment the new window is built before the old one is
    // destroyed, so tests that show windows in a loop hide or reset the old one first. EXPECT is
    // used because ASSERT cannot return from a function that gives a value back.
    frmPuestos& abrirPuestos(const QString& codigo)
    {
        puestos = std::make_unique<frmPuestos>();
        EXPECT_TRUE(puestos->buscarYMostrar(codigo));
        return *puestos;
    }
    // What was opened, in order, as "ticket 7" or "puesto 1". It grows until a test clears it, so
    // a double opening shows as two entries.
    QStringList abiertos;
    std::unique_ptr<frmPuestos> puestos;
    std::unique_ptr<frmSalones> salones;
};

TEST_F(VentanasPuestos, TheTabsShowTheStationsFiguresAndTheChartDrawsItsColumn)
{
    frmPuestos& v = abrirPuestos(QStringLiteral("1"));
    PestanasHistorial& h = *v.historial;
    h.CalcularEstadisticas();
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 2);
    EXPECT_EQ(Celda(h.lvEstadisticas, 0, 0), QStringLiteral("Nº Total Tickets"));
    EXPECT_EQ(Celda(h.lvEstadisticas, 0, 1), QStringLiteral("4"));
    EXPECT_EQ(Celda(h.lvEstadisticas, 1, 1), QStringLiteral("78,88"));

    h.CalcularAcumulados();
    ASSERT_EQ(h.lvAcumulados->model()->rowCount(), 7); // November to March, "Suma", "Media Mensual"
    EXPECT_EQ(Celda(h.lvAcumulados, 5, 0), QStringLiteral("Suma"));
    // 12,10 + 32,90 + 21,78 = 66,78. That is 12,10 less than the 78,88 of the statistics above, so
    // the two tabs do not add up the same tickets.
    EXPECT_EQ(Celda(h.lvAcumulados, 5, 2), QStringLiteral("66,78"));
    EXPECT_EQ(Celda(h.lvAcumulados, 6, 0), QStringLiteral("Media Mensual"));
    // Months without tickets count in the divisor: 3 tickets over 5 months give 0,6, where
    // dividing by the three months that have an amount would give 1.
    EXPECT_EQ(Celda(h.lvAcumulados, 6, 1), QStringLiteral("0,6"));
    // The chart draws the amounts of the months, as the figures hold them.
    const std::vector<double> esperado{12.10, 0, 32.90, 21.78, 0};
    ASSERT_EQ(h.graAcumulados->valores().size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i)
        EXPECT_NEAR(h.graAcumulados->valores()[i], esperado[i], 1e-9) << i;
    // columna() does not count the column of month names: its column 1 is column 2 of the table.
    // The "Suma" and "Media Mensual" rows are not part of it either, or the chart would hold seven
    // values instead of five.
    EXPECT_EQ(h.graAcumulados->valores(), h.acumulados().columna(1));
    // Changing a combo box from code does not send activated(), which Qt keeps for choices made by
    // the user, so the signal is sent by hand on the next line.
    h.comAcumulados2->setCurrentText(QStringLiteral("Paso"));
    emit h.comAcumulados2->activated(h.comAcumulados2->currentIndex());
    EXPECT_EQ(h.graAcumulados->tipo(), 7);
    h.CalcularAcumulados(); // the chosen type stays
    EXPECT_EQ(h.graAcumulados->tipo(), 7);

    // Any change of what the tabs would show empties them.
    h.chkFecha[1]->click();
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    // Moving to another station must clear the months table and the chart as well, otherwise the
    // figures of station 1 would stand under the name of the next one.
    v.IrRegistroSiguiente();
    EXPECT_EQ(h.lvAcumulados->model()->rowCount(), 0);
    EXPECT_TRUE(h.graAcumulados->valores().empty());
}

// Both companies have a ticket number 7, so the number alone does not say which one a row means.
// The test checks that the row's company decides whether the ticket opens.
TEST_F(VentanasPuestos, AnotherCompanysTicketIsNeverOpenedAsTheOpenCompanysOwn)
{
    segundaEmpresa();
    frmPuestos& v = abrirPuestos(QStringLiteral("1"));
    PestanasHistorial& h = *v.historial;
    // Adds the other company's tickets to the list; its rows name their company in column 4.
    h.chkIncluir[2]->click();
    h.CargarDocumentos();
    QTableView* l = h.lvDocumentos;
    ASSERT_EQ(l->model()->rowCount(), 6);
    ASSERT_EQ(l->model()->columnCount(), 5);
    // 100,28 is the 78,88 of the station in the open company plus 21,40 from the tickets added by
    // the check box.
    EXPECT_EQ(h.etiNombre[0]->text(), QStringLiteral("100,28"));
    EXPECT_EQ(Celda(l, 5, 1), QStringLiteral("7"));
    EXPECT_TRUE(Celda(l, 5, 4).startsWith(QStringLiteral("2 - Segunda"))) << Celda(l, 5, 4).toStdString();

    // Tickets 5 of the open company and 7 of the other one selected.
    l->selectionModel()->clearSelection();
    // Select without Clear adds to the selection, so both rows stay selected, and Rows widens the
    // single index to its whole row. ClearAndSelect would leave just the last one and the sum
    // would fall short of 32,78.
    for (int fila : {1, 5})
        l->selectionModel()->select(l->model()->index(fila, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_NEAR(h.cifraSeleccionados(), 32.78, 1e-9);
    EXPECT_EQ(h.etiNombre[1]->text(), QStringLiteral("32,78"));

    struct Caso {
        const char* nombre;
        int fila;
        QStringList abiertos;
        bool aviso;
    };
    // Rows 0 and 5 both carry the number 7, the first from the open company and the last from the
    // other one.
    const Caso casos[] = {
        {"the other company's ticket 7 is refused and named", 5, {}, true},
        {"the open company's ticket 7 opens once", 0, {QStringLiteral("ticket 7")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertos.clear();
        dialogos().reiniciar();
        // An answer is queued just for the case that expects a notice; the count below checks that
        // the other case shows none.
        if (c.aviso)
            dialogos().responder(Respuesta::Aceptar);
        // Moves the current row and the selection together, replacing the two rows selected above,
        // so there is a single ticket AbrirDocumento() could mean.
        l->selectionModel()->setCurrentIndex(l->model()->index(c.fila, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        h.AbrirDocumento();
        EXPECT_EQ(abiertos, c.abiertos);
        ASSERT_EQ(dialogos().preguntas().size(), c.aviso ? 1u : 0u);
        if (c.aviso)
            EXPECT_TRUE(dialogos().textos().join(' ').contains(QStringLiteral("2 - Segunda")));
    }

    // Sorting by the amount orders by value: 10,40 comes first.
    l->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(Celda(l, 0, 3), QStringLiteral("10,40"));

    // A period without tickets: "[Ninguno]", which opens nothing.
    abiertos.clear();
    // Forgets the dialogs of the cases above, so the last check counts just those of the empty
    // period.
    dialogos().reiniciar();
    h.chkFecha[0]->click();
    h.DTPicker1[0]->setDate(QDate(2024, 1, 16));
    h.DTPicker1[1]->setDate(QDate(2024, 1, 20));
    h.CargarDocumentos();
    ASSERT_EQ(l->model()->rowCount(), 1);
    EXPECT_EQ(Celda(l, 0, 0), QStringLiteral("[Ninguno]"));
    // The placeholder row is selected on purpose: AbrirDocumento() has a row to act on and must
    // still neither open a ticket nor show a dialog.
    l->selectRow(0);
    h.AbrirDocumento();
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanasPuestos, F8OnTheStatisticsPrintsThemOnce)
{
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("salida.pdf"));
    // Replaces the printer list and the program's printer with a PDF file, so the printed sheet
    // can be read back as text and no real printer is needed.
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
    frmPuestos& v = abrirPuestos(QStringLiteral("1"));
    v.show();
    // A widget gets the keyboard focus just when its window is active, so this comes before
    // setFocus() and the key press.
    QApplication::setActiveWindow(&v);
    v.tabFichero->setCurrentIndex(1);
    v.historial->CalcularEstadisticas();
    v.historial->lvEstadisticas->setFocus();
    QTest::keyClick(v.historial->lvEstadisticas, Qt::Key_F8);
    // Both replacements are global. They are taken back before the ASSERT below, which leaves the
    // test on failure and would otherwise pass them on to the next one.
    FijarImpresoraPrograma(nullptr);
    FijarConsultaImpresoras({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This is also false when pdftotext cannot be started, so a machine without that program fails
    // here and not at the text comparison.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The title and the amount must each appear exactly once: zero means F8 printed nothing, two
    // that the key was handled twice.
    EXPECT_EQ(texto.count(QStringLiteral("Estadísticas del puesto : 1 - Sillón 1")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("78,88")), 1) << texto.toStdString();
}

// A window that comes back to the front with a code to look for would leave the current record.
// Both sort orders are tried, since the code has to be found even when the records are being
// walked by name.
TEST_F(VentanasPuestos, ReturningOnACodeAsksAboutUnsavedWorkFirstInEitherOrder)
{
    struct Caso {
        const char* nombre;
        bool ordenNombre;
        Respuesta respuesta;
        QString nombreMostrado; // the name field afterwards
        bool modificado;
    };
    const Caso casos[] = {
        {"code order, Cancel keeps the edit", false, Respuesta::Cancelar, QStringLiteral("Cambiado"), true},
        {"code order, No drops it and shows the code", false, Respuesta::No, QStringLiteral("Sillón 2"), false},
        {"name order, Cancel keeps the edit", true, Respuesta::Cancelar, QStringLiteral("Cambiado"), true},
        {"name order, No seeks the code on the code index", true, Respuesta::No, QStringLiteral("Sillón 2"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        puestos = std::make_unique<frmPuestos>();
        frmPuestos& v = *puestos;
        if (c.ordenNombre)
            v.OrdenarPorNombre();
        v.CodigoBusqueda = QStringLiteral("2");
        v.activar();
        ASSERT_EQ(v.textoCampo(1), QStringLiteral("Sillón 2"));
        // Leaves station 2 so that the second activar() has somewhere to go: the first station is
        // 1 by code and Cabina by name.
        v.IrPrimerRegistro();
        v.campo(1)->setText(QStringLiteral("Cambiado"));
        ASSERT_TRUE(v.Modificado());
        dialogos().responder(c.respuesta);
        // CodigoBusqueda is not set again: the "2" given above still applies, and this call must
        // ask before going there.
        v.activar();
        EXPECT_EQ(v.textoCampo(1), c.nombreMostrado);
        EXPECT_EQ(v.Modificado(), c.modificado);
        EXPECT_EQ(dialogos().preguntas().size(), 1u);
    }
    // Neither No nor Cancel may write: "Cambiado" must not have reached the table in any of the
    // four rounds.
    EXPECT_EQ(filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")}),
              (QStringList{QStringLiteral("1|Sillón 1"), QStringLiteral("2|Sillón 2"), QStringLiteral("3|Cabina")}));
}

TEST_F(VentanasPuestos, AQuickAddReturningAsksAboutUnsavedWorkFirst)
{
    puestos = std::make_unique<frmPuestos>();
    frmPuestos& v = *puestos;
    v.AltaRapida = QStringLiteral("12");
    v.activar();
    ASSERT_TRUE(v.EnAlta());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("12"));
    // Drops the unfinished new station, which leaves an existing one on show to be edited. This
    // must not ask either, as the test ends with a single question in all.
    v.cancela_registro();
    v.campo(1)->setText(QStringLiteral("Cambiado"));
    ASSERT_TRUE(v.Modificado());
    dialogos().responder(Respuesta::Cancelar);
    // AltaRapida still holds "12", so this would start a new station again; Cancel has to keep the
    // edited one and stay out of the new record.
    v.activar();
    EXPECT_TRUE(v.Modificado());
    EXPECT_FALSE(v.EnAlta());
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Cambiado"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QStringLiteral("El puesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
}

// Return has two meanings in the notes: a line break when there is text, and the end of data entry
// when they are empty. In the second case it asks to save if something changed.
TEST_F(VentanasPuestos, EnterInTheNotesBreaksTheLineOrAsksToSave)
{
    struct Caso {
        const char* nombre;
        QString notas;
        bool modificar;
        QString notasDespues;
        QStringList preguntas;
    };
    const Caso casos[] = {
        {"written notes get a new line", QStringLiteral("Junto a"), false, QStringLiteral("Junto a\n"), {}},
        {"empty notes of a changed station ask to save", QString(), true, QString(),
         {QStringLiteral("¿Guardar los datos del puesto actual?")}},
        {"empty notes of an unchanged station do nothing", QString(), false, QString(), {}},
        // (the stored notes of station 1 are empty)
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmPuestos& v = abrirPuestos(QStringLiteral("1"));
        v.show();
        QApplication::setActiveWindow(&v);
        // Lets the window's activation run before the edits and the focus change, so that it
        // cannot disturb them afterwards.
        QApplication::processEvents();
        if (c.modificar)
            v.campo(2)->setText(QStringLiteral("Al fondo"));
        if (!c.notas.isEmpty())
            v.Observaciones->setPlainText(c.notas);
        v.Observaciones->setFocus();
        v.Observaciones->moveCursor(QTextCursor::End);
        // Answering No leaves the stored station as it was, so the next case starts from the same
        // empty notes and unchanged fields.
        if (!c.preguntas.isEmpty())
            dialogos().responder(Respuesta::No);
        QTest::keyClick(v.Observaciones, Qt::Key_Return);
        EXPECT_EQ(v.Observaciones->toPlainText(), c.notasDespues);
        EXPECT_EQ(dialogos().textos(), c.preguntas);
        // Whatever Return did, the cursor has to remain in the notes.
        EXPECT_EQ(QApplication::focusWidget(), v.Observaciones);
        puestos.reset();
    }
}

// Typing an existing code in a new station means going to that station and losing what was typed.
// No keeps the new record with its name; Yes drops it and shows station 1.
TEST_F(VentanasPuestos, LeavingTheCodeOnAnExistingStationAsksBeforeTheNewOneIsDropped)
{
    const std::pair<Respuesta, bool> casos[] = {{Respuesta::No, true}, {Respuesta::Si, false}};
    for (const auto& [respuesta, sigueEnAlta] : casos) {
        dialogos().reiniciar();
        puestos = std::make_unique<frmPuestos>();
        frmPuestos& v = *puestos;
        v.show();
        QApplication::setActiveWindow(&v);
        v.nuevo_registro();
        ASSERT_TRUE(v.EnAlta());
        v.campo(1)->setText(QStringLiteral("Nuevo sillón"));
        // The code field must have the focus first: the check runs when it is left, which the
        // setFocus() on the name field causes.
        v.campo(0)->setFocus();
        v.campo(0)->setText(QStringLiteral("1"));
        dialogos().responder(respuesta);
        v.campo(1)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(v.EnAlta(), sigueEnAlta);
        EXPECT_EQ(v.textoCampo(1), sigueEnAlta ? QStringLiteral("Nuevo sillón") : QStringLiteral("Sillón 1"));
        EXPECT_EQ(dialogos().preguntas().size(), 1u);
        // The next round builds its window before this one is destroyed, so it is hidden to keep
        // it out of the way of the activation and the focus.
        v.hide();
    }
}

TEST_F(VentanasPuestos, DeletingAStationThatTicketsCarryWarnsWithTheirCount)
{
    const QStringList antes = filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo")});
    {
        frmPuestos& v = abrirPuestos(QStringLiteral("1"));
        // Without the right, the refusal is the single dialog: the user is turned away before
        // being asked to confirm, and nothing is deleted.
        UsuarioActual = QStringLiteral("sinPermisos");
        dialogos().responder(Respuesta::Aceptar);
        v.elimina_registro();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
        EXPECT_EQ(filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo")}), antes);
        UsuarioActual = QStringLiteral("ana");
        dialogos().reiniciar();
        dialogos().responder(Respuesta::No);
        v.elimina_registro();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        // The count is the same 4 that the statistics tab shows for this station.
        EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("4 ticket(s)")))
            << dialogos().preguntas()[0].texto.toStdString();
        EXPECT_EQ(filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo")}), antes);
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Si);
        v.elimina_registro();
    }
    // The warning does not forbid the deletion: with Yes the station goes although tickets name
    // it.
    EXPECT_EQ(filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo")}), (QStringList{"2", "3"}));
    // Its tickets stay on the record.
    EXPECT_EQ(filas(QStringLiteral("Cabecera Tickets de Venta"), {QStringLiteral("Numero"), QStringLiteral("Puesto")}).filter(QRegularExpression("\\|1$")).size(), 4);
}

TEST_F(VentanasPuestos, ThePicturesAreFiledAs250PixelBitmapsUnderTheStationsCode)
{
    QTemporaryDir origen;
    const QString fichero = origen.filePath(QStringLiteral("foto.png"));
    // A 40 by 20 image, so the source has neither the final size nor its square shape.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(fichero));
    frmPuestos& v = abrirPuestos(QStringLiteral("1"));
    v.campo(5)->setText(fichero);
    // The picture is loaded from the path typed in field 5, and saving the record then replaces
    // that path with the one of the filed copy.
    ASSERT_TRUE(v.CargarImagen(5));
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(filas(QStringLiteral("Puestos"), {QStringLiteral("Codigo"), QStringLiteral("Archivo Imagen")}).first(),
              QStringLiteral("1|01PUESTOS/puesto_libre_1.png"));
    // The format is given because the name misleads: the file ends in .png but holds a bitmap.
    const QImage guardada(empresa->ruta(QStringLiteral("01PUESTOS/puesto_libre_1.png")), "BMP");
    EXPECT_EQ(guardada.size(), QSize(250, 250));
}

// Each refused order has to show its own notice and leave code, name and salon of all the stations
// unchanged.
TEST_F(VentanasPuestos, RefusalsLeaveTheStationsAsTheyWere)
{
    const QStringList columnas{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Salon")};
    const QStringList antes = filas(QStringLiteral("Puestos"), columnas);
    struct Caso {
        const char* nombre;
        const char* usuario;
        std::function<void(frmPuestos&)> orden;
        QString aviso;
        // Empty in the cases that ask for no text; the copy gets "3", a code that exists.
        QString codigoTecleado = {}; // the answer to the copy's question
    };
    const Caso casos[] = {
        {"a change without the right to modify", "sinPermisos",
         [](frmPuestos& v) {
             v.campo(1)->setText(QStringLiteral("Otro"));
             v.guarda_registro();
         },
         QStringLiteral("El usuario actual sinPermisos no tiene acceso a esta opción.")},
        {"a new station on a code in use", "ana",
         [](frmPuestos& v) {
             v.nuevo_registro();
             v.campo(0)->setText(QStringLiteral("2"));
             v.campo(1)->setText(QStringLiteral("Repetido"));
             v.guarda_registro();
         },
         QStringLiteral("Este código ya existe.")},
        {"a copy on a code in use", "ana",
         [](frmPuestos& v) { v.duplica_registro(); },
         QStringLiteral("Ya existe un puesto con ese código."), QStringLiteral("3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmPuestos& v = abrirPuestos(QStringLiteral("1"));
        // Set once the window is open, so the case tests the right at the moment of the order. It
        // is set in every round because the user of the previous one is still in force.
        UsuarioActual = QString::fromLatin1(c.usuario);
        if (!c.codigoTecleado.isEmpty())
            dialogos().responderTexto(c.codigoTecleado);
        dialogos().responder(Respuesta::Aceptar);
        c.orden(v);
        // Looks for the notice among all the texts, since an order may show others besides it,
        // such as the copy's question for a code.
        EXPECT_TRUE(dialogos().textos().contains(c.aviso)) << dialogos().textos().join(" / ").toStdString();
        EXPECT_EQ(filas(QStringLiteral("Puestos"), columnas), antes);
        dialogos().reiniciar();
        puestos.reset();
    }
}

TEST_F(VentanasPuestos, AnOlderCompanyGetsTheStationIndexOnce)
{
    // Reads the definition from the database on every call, so it sees indexes dropped or created
    // in between.
    auto indices = [this] {
        QStringList r;
        for (const dao::Index& i : empresa->bd().TableDefinition(QStringLiteral("Cabecera Tickets de Venta")).Indexes)
            r << i.Name;
        return r;
    };
    // Dropping the index leaves the table as in a company made before it existed.
    empresa->bd().Execute(QStringLiteral("DROP INDEX [CTV_PUE] ON [Cabecera Tickets de Venta]"));
    ASSERT_FALSE(indices().contains(QStringLiteral("CTV_PUE")));
    for (int vez = 0; vez < 2; ++vez) {
        indicesCaja(); // the second time it is recorded and skipped
        EXPECT_EQ(indices().count(QStringLiteral("CTV_PUE")), 1) << vez;
    }
}

// A salon code that does not exist leads to the salons window and back. CreandoAlta remembers the
// field that is waiting, so activar() can return the focus to it.
TEST_F(VentanasPuestos, AMissingSalonIsOfferedAndTheFieldGetsTheFocusBack)
{
    QString altaRapida;
    // Captures a local variable by reference, so the handler is usable just while this test runs.
    RegistrarVentana(QStringLiteral("frmSalones"), [&altaRapida](const AperturaVentana& a) { altaRapida = a.AltaRapida; });
    frmPuestos& v = abrirPuestos(QStringLiteral("1"));
    v.show();
    QApplication::setActiveWindow(&v);
    QApplication::processEvents(); // the window's own activation comes first
    v.campo(7)->setFocus();
    v.campo(7)->setText(QStringLiteral("9"));
    dialogos().responder(Respuesta::Si);
    v.campo(2)->setFocus(); // leaving the salon field
    QApplication::processEvents();
    EXPECT_EQ(altaRapida, QStringLiteral("9"));
    // The number of the waiting field, 7 being the salon; activar() sets it back to 0 once the
    // focus has returned, so later activations leave the focus alone.
    EXPECT_EQ(v.CreandoAlta, 7);
    EXPECT_EQ(v.etiNombre7->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    // Back from the salons window: the salon field has the focus again.
    v.activar();
    EXPECT_EQ(QApplication::focusWidget(), v.campo(7));
    EXPECT_EQ(v.CreandoAlta, 0);
    // An existing salon shows its name.
    v.campo(7)->setText(QStringLiteral("2"));
    // Runs the check directly, without moving the focus out of the field.
    v.ComprobarSalon();
    EXPECT_EQ(v.etiNombre7->text(), QStringLiteral("Estética"));
}

TEST_F(VentanasPuestos, AStationsCountIsPlainDigitsAndASalonsIsGrouped)
{
    // 1234 more tickets of station 3, salon 2's only station: 1235 in all.
    empresa->bd().Transaccion([&] {
        for (int n = 100; n < 100 + 1234; ++n)
            Ticket(empresa->bd(), n, 3, QDate(2024, 3, 2), {{1, 11.00, 0, 10}});
    });
    puestos = std::make_unique<frmPuestos>();
    ASSERT_TRUE(puestos->buscarYMostrar(QStringLiteral("3")));
    puestos->historial->CalcularEstadisticas();
    EXPECT_EQ(Celda(puestos->historial->lvEstadisticas, 0, 1), QStringLiteral("1235"));
    // 1235 tickets of 11,00 make 13.585,00. The amount is grouped by thousands even where the
    // count beside it is not.
    EXPECT_EQ(Celda(puestos->historial->lvEstadisticas, 1, 1), QStringLiteral("13.585,00"));
    salones = std::make_unique<frmSalones>();
    ASSERT_TRUE(salones->buscarYMostrar(QStringLiteral("2")));
    salones->historial->CalcularEstadisticas();
    // The same 1235 tickets as above, seen through salon 2, so the difference in the text comes
    // from the format and not from the data.
    EXPECT_EQ(Celda(salones->historial->lvEstadisticas, 0, 1), QStringLiteral("1.235"));
}

// Adds nothing to the fixture; it gives the salon tests a suite name of their own.
class VentanasSalones : public VentanasPuestos {};

TEST_F(VentanasSalones, StationsTabStatisticsAndTheDeletionWarning)
{
    salones = std::make_unique<frmSalones>();
    frmSalones& v = *salones;
    ASSERT_TRUE(v.buscarYMostrar(QStringLiteral("1")));
    v.CargarPuestosSalon();
    ASSERT_EQ(v.lvPuestos->model()->rowCount(), 2);
    EXPECT_EQ(Celda(v.lvPuestos, 1, 1), QStringLiteral("Sillón 2"));

    v.historial->CalcularEstadisticas();
    // Salon 1 adds up its two stations: the 4 tickets and 78,88 of station 1 plus one ticket of
    // 11,00 of station 2 make 5 and 89,88.
    EXPECT_EQ(Celda(v.historial->lvEstadisticas, 0, 1), QStringLiteral("5"));
    EXPECT_EQ(Celda(v.historial->lvEstadisticas, 1, 1), QStringLiteral("89,88"));

    // Opening a station needs the right to the master files.
    v.lvPuestos->selectRow(0);
    struct Caso {
        const char* usuario;
        QStringList abiertos;
        size_t avisos;
    };
    // The order matters: "ana" comes last and is still the user when the salon is deleted below.
    const Caso casos[] = {{"sinPermisos", {}, 1}, {"ana", {QStringLiteral("puesto 1")}, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        abiertos.clear();
        dialogos().reiniciar();
        UsuarioActual = QString::fromLatin1(c.usuario);
        if (c.avisos)
            dialogos().responder(Respuesta::Aceptar);
        v.AbrirPuestoSalon();
        EXPECT_EQ(abiertos, c.abiertos);
        EXPECT_EQ(dialogos().preguntas().size(), c.avisos);
    }

    const QStringList antes = filas(QStringLiteral("Salones"), {QStringLiteral("Codigo")});
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    v.elimina_registro();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // The salon's warning counts the stations that name it, the same two that the list showed, and
    // not their tickets.
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("2 puesto(s)")));
    EXPECT_EQ(filas(QStringLiteral("Salones"), {QStringLiteral("Codigo")}), antes);
    // Showing another salon empties the stations list.
    v.IrRegistroSiguiente();
    // The list is emptied and not reloaded: it stays blank until CargarPuestosSalon() is called
    // for the salon now shown.
    EXPECT_EQ(v.lvPuestos->model()->rowCount(), 0);
}

} // namespace
