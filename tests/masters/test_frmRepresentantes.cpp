// The sales agents window offscreen: a new agent written whole, the
// refusals that leave the table as it was, the duplicate of the record as
// stored, the delete warning with what carries the agent, the field checks,
// the picture and the mail address; the history pages through their
// toolbars (the figures of ApoyoRepresentantes.h), the documents opened in
// their windows, another company's row refused, a long run that takes no
// second command; and the window on the 1024 x 768 screen.

#include "ApoyoRepresentantes.h"

#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/UtilidadesSistema.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "masters/ventanas/frmRepresentantes.h"
#include "platform/settings/Configuracion.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

// The text compared is the display text, so the tests check what the user reads ("5,00") and not
// the number behind it.
QString Celda(const QTableView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString();
}

// Buttons are found by object name, not by their caption. QAction::trigger does nothing on a
// disabled action, so a greyed button shows up only in the checks that follow. A name that isn't
// on the bar adds a failure but lets the test go on.
void Pulsar(QToolBar* barra, const char* clave)
{
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String(clave)) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no button " << clave;
}

// The old selection is dropped first, because the flags below only add: without it the row chosen
// before would stay selected too. The Rows flag widens the choice from column 0 to the whole row.
void ElegirFila(QTableView* v, int fila)
{
    v->selectionModel()->clearSelection();
    v->selectionModel()->setCurrentIndex(v->model()->index(fila, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Shared ground of the window tests. Nothing outside the program is started: the document windows
// and the shell are replaced by recorders that add a line to abiertos, and the tests read that
// list to learn what was opened and in which order.
class VentanaRepresentantes : public pruebas::ConRepresentantes {
protected:
    void SetUp() override
    {
        ConRepresentantes::SetUp();
        empresa->usuariosConDerechos(
            {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")},
            {QStringLiteral("C52")});
        // "ana" is the user for whom the commands go through; the refusal cases switch to "sinC52"
        // for the one that must fail on rights.
        UsuarioActual = QStringLiteral("ana");
        // The recorder notes the window's name, the code searched and the document kind, parted by
        // spaces: invoice 2 gives "frmFacVentas 2 Facturas de Venta".
        RegistrarVentana(QStringLiteral("frmFacVentas"), [this](const AperturaVentana& a) {
            abiertos << QStringLiteral("frmFacVentas ") + a.CodigoBusqueda + QLatin1Char(' ') + a.NombreDocumento;
        });
        RegistrarVentana(QStringLiteral("frmRecibosPagos"), [this](const AperturaVentana& a) {
            abiertos << QStringLiteral("frmRecibosPagos ") + a.CodigoBusqueda + QLatin1Char(' ') + a.NombreDocumento;
        });
        // Takes the place of the call that hands a file or address to the desktop. Returning true
        // tells the caller that the launch worked, so no failure warning gets into the dialog
        // counts.
        FijarEjecutarShell([this](const QString& destino, const QString&) {
            abiertos << destino;
            return true;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the company and the recorders still exist. The recorders
        // hold this fixture's pointer, so they are dropped next, before the fixture itself is
        // destroyed.
        ventana.reset();
        FijarEjecutarShell({});
        OlvidarVentanas();
        UsuarioActual.clear();
        // Settings and the current user live outside the fixture, so an option left on would
        // change the checks made in later tests. Removing a key that this test never wrote is part
        // of the plan: the same list serves them all.
        for (const char* clave : {"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"})
            BorrarConfiguracion(QStringLiteral("Opciones"), QString::fromLatin1(clave));
        ConRepresentantes::TearDown();
    }
    // Builds a new window and, given a code, shows that agent. The reference is good only until
    // the next call or until ventana is reset, because the fixture owns the window. A code not
    // found is reported without stopping the test.
    frmRepresentantes& abrir(const QString& codigo = QString())
    {
        ventana = std::make_unique<frmRepresentantes>();
        if (!codigo.isEmpty())
            EXPECT_TRUE(ventana->buscarYMostrar(codigo));
        return *ventana;
    }
    // The table as text, used to compare before and after a refused command. Only these five
    // columns are watched: a change to another one would not be noticed here.
    QStringList tabla()
    {
        return empresa->filas(QStringLiteral("Representantes"),
                              {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Comision"),
                               QStringLiteral("Aplicar Comision"), QStringLiteral("Codigo Postal")});
    }
    // Reads one column straight from the database, past the window, so that it shows what was
    // really stored. The column name has to be pasted into the statement, since a parameter can
    // stand only for a value.
    QVariant columna(int codigo, const QString& nombre)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Representantes] WHERE [Codigo]=?").arg(nombre), {codigo},
            dao::dbOpenSnapshot);
        // A missing row gives a marker text of its own, so that it can't be mistaken for an empty
        // column.
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : rs.value(0);
    }
    QStringList abiertos;
    std::unique_ptr<frmRepresentantes> ventana;
};

TEST_F(VentanaRepresentantes, ANewAgentStartsOnTotalAndTodayAndIsWrittenWhole)
{
    frmRepresentantes& v = abrir();
    v.nuevo_registro();
    // Codes 3, 4 and 5 are taken: 6 is proposed.
    EXPECT_EQ(v.textoCampo(0), "6");
    EXPECT_EQ(v.comAplicar->currentText(), "Total");
    // A fixed date can be expected only because the test clock stands at 15 March 2024; with the
    // real clock this line would fail on any other day.
    EXPECT_EQ(v.textoCampo(15), "15-03-2024");
    // The values are given as a user would type them: decimal comma, day first, and a postal code
    // without its leading zero, which the checks below follow through storing and showing.
    const std::pair<int, const char*> campos[] = {{1, "Lola"},     {3, "Calle Luna 2"}, {4, "8001"},
                                                  {5, "Barcelona"}, {11, "lola@example.com"}, {14, "12,5"},
                                                  {15, "01-02-2020"}, {20, "Caja Sur"}, {22, "41001"},
                                                  {24, "2100"},  {25, "0418"}, {26, "45"}, {27, "0200051332"}};
    for (const auto& [i, texto] : campos)
        v.campo(i)->setText(QString::fromUtf8(texto));
    v.comAplicar->setCurrentIndex(1);
    // Qt sends activated only when the user picks an entry, not when code sets the index, so the
    // signal is sent by hand for the window to react.
    emit v.comAplicar->activated(1);
    v.Observaciones->setPlainText(QStringLiteral("Zona norte"));
    // Everything below reads row 6, so the test stops here if it was not written.
    ASSERT_TRUE(v.guarda_registro());

    EXPECT_EQ(columna(6, "Nombre").toString(), "Lola");
    // The postal code is stored as a number: "08001" and "8001" are both 8001, and the zero has to
    // be put back on showing.
    EXPECT_EQ(columna(6, "Codigo Postal").toInt(), 8001);
    EXPECT_NEAR(columna(6, "Comision").toDouble(), 12.5, 1e-6);
    EXPECT_EQ(columna(6, "Aplicar Comision").toString(), "Base Imponible");
    EXPECT_EQ(columna(6, "Antiguedad").toDate(), QDate(2020, 2, 1));
    EXPECT_EQ(columna(6, "Codigo Postal Banco").toInt(), 41001);
    EXPECT_EQ(columna(6, "DC").toString(), "45");
    EXPECT_EQ(columna(6, "Observaciones").toString(), "Zona norte");
    // Shown again as stored: the postal code with its five digits; its own list row.
    EXPECT_EQ(v.textoCampo(4), "08001");
    EXPECT_EQ(v.textoCampo(14), "12,5");
    EXPECT_EQ(v.comAplicar->currentText(), "Base Imponible");
    // Once stored, the code is the record's key and can no longer be typed over.
    EXPECT_FALSE(v.campo(0)->isEnabled());
    // The three agents of the start plus the new one. Code 6 is the highest, so it stands in the
    // last row, index 3, padded to six digits.
    EXPECT_EQ(v.modeloLista().rowCount(), 4);
    EXPECT_EQ(Celda(v.lvLista, 3, 0), "000006");

    // Choosing what the commission applies to changes the record.
    EXPECT_FALSE(v.Modificado());
    v.comAplicar->setCurrentIndex(0);
    emit v.comAplicar->activated(0);
    EXPECT_TRUE(v.Modificado());
}

TEST_F(VentanaRepresentantes, RefusalsTellWhyAndLeaveTheTableAsItWas)
{
    // An agent with code 0 really exists here, so the refusal to delete it comes from the code
    // itself and not from a missing record.
    empresa->insertar(QStringLiteral("Representantes"), {{"Codigo", 0}, {"Nombre", "Oficina"}});
    // One refused command: who gives it, on which agent, what is done and the warning expected. An
    // empty mensaje means that the wording is not compared, though one warning must still appear.
    struct Caso {
        const char* nombre;
        const char* usuario;
        const char* codigo;
        std::function<void(frmRepresentantes&)> accion;
        QString mensaje;
    };
    const Caso casos[] = {
        {"duplicar sin derecho a añadir", "sinC52", "3", [](frmRepresentantes& v) { v.duplica_registro(); },
         TextoSinPermiso(QStringLiteral("sinC52"))},
        {"eliminar el codigo 0", "ana", "0", [](frmRepresentantes& v) { v.elimina_registro(); },
         QStringLiteral("Imposible eliminar el representante con este código.")},
        {"guardar sin nombre", "ana", "3",
         [](frmRepresentantes& v) {
             v.campo(1)->clear();
             v.guarda_registro();
         },
         QStringLiteral("Nombre:. Campo a rellenar obligatorio.")},
        {"un alta con un codigo que existe", "ana", "3",
         [](frmRepresentantes& v) {
             // The new record would propose a free code; typing 5 over it makes it clash with an
             // agent already stored.
             v.nuevo_registro();
             v.campo(0)->setText(QStringLiteral("5"));
             v.campo(1)->setText(QStringLiteral("Otro"));
             v.guarda_registro();
         },
         QStringLiteral("Este código ya existe.")},
        {"una comision que no es un numero", "ana", "3",
         [](frmRepresentantes& v) {
             v.campo(14)->setText(QStringLiteral("diez"));
             v.guarda_registro();
         },
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The user is changed before the window is built, so both the opening and the command run
        // under that user.
        UsuarioActual = QString::fromUtf8(c.usuario);
        frmRepresentantes& v = abrir(QString::fromUtf8(c.codigo));
        const QStringList antes = tabla();
        // Clears what opening the window may have left, so that the count below belongs to the
        // command alone.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        c.accion(v);
        // Exactly one dialog: none would mean a refusal without a word, two a second message for
        // the same fault.
        ASSERT_EQ(dialogos().preguntas().size(), 1u) << dialogos().textos().join("\n").toStdString();
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(dialogos().preguntas()[0].texto, c.mensaje);
        EXPECT_EQ(tabla(), antes);
        dialogos().reiniciar();
        // The window is destroyed without a close event, so the edits that the refused command
        // left unsaved can't raise a question in the next case.
        ventana.reset();
    }
    // The refused commission is kept as typed, to be put right.
    UsuarioActual = QStringLiteral("ana");
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    v.campo(14)->setText(QStringLiteral("diez"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    EXPECT_EQ(v.textoCampo(14), "diez");
    EXPECT_TRUE(v.Modificado());
}

TEST_F(VentanaRepresentantes, ADuplicateAsksAboutTheChangesAndCopiesTheRecordAsStored)
{
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    v.campo(1)->setText(QStringLiteral("Rosa María"));
    // The answers are queued before the command, in the order in which the dialogs come: first the
    // question about the changes, then the code for the copy.
    dialogos().responder(Respuesta::No); // the changes are dropped
    dialogos().responderTexto(QStringLiteral("9"));
    v.duplica_registro();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              "El representante actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // "Rosa María" was typed but never saved. Both the copy and the original must read "Rosa",
    // which shows that the copy is taken from the table and not from the fields.
    EXPECT_EQ(columna(9, "Nombre").toString(), "Rosa");
    EXPECT_EQ(columna(3, "Nombre").toString(), "Rosa");
    EXPECT_EQ(columna(9, "Aplicar Comision").toString(), "Total");
    EXPECT_EQ(v.textoCampo(0), "9");
    // A code longer than the field's six digits is refused, not cut.
    dialogos().responderTexto(QStringLiteral("1234567"));
    // The warning about the long code is accepted, and the empty text that follows gives up the
    // request for a code.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto(QString());
    v.duplica_registro();
    // 123456 is what 1234567 would become if it were cut to six digits, so a row under that code
    // would betray the cut.
    EXPECT_EQ(columna(123456, "Nombre").toString(), "<sin fila>");
}

TEST_F(VentanaRepresentantes, DeletingAnAgentWarnsWithWhatCarriesItAndTheDocumentsStay)
{
    // One customer is tied to agent 5, which makes the "Clientes: 1" expected in the warning; the
    // other counts come from the documents already in the company.
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Ana"}, {"Representante", 5}});
    frmRepresentantes& v = abrir(QStringLiteral("5"));
    dialogos().responder(Respuesta::Si);
    v.elimina_registro();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    const QString pregunta = dialogos().preguntas()[0].texto;
    EXPECT_TRUE(pregunta.startsWith(QStringLiteral("Confirma la eliminación del representante \n5 - Marcos")))
        << pregunta.toStdString();
    for (const char* parte : {"Clientes: 1", "Facturas de Venta: 2", "Notas de Venta: 1", "Pagos a Representantes: 2"})
        EXPECT_TRUE(pregunta.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_EQ(columna(5, "Nombre").toString(), "<sin fila>");
    // The agent is gone, but its two invoices are still there and still carry code 5: deleting
    // neither removes them nor blanks the reference.
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM [Cabecera Facturas de Venta] WHERE [Representante]=5"), {},
        dao::dbOpenSnapshot);
    EXPECT_EQ(rs.value(0).toInt(), 2);
}

TEST_F(VentanaRepresentantes, LeavingAFieldCompletesOrChecksIt)
{
    // Both options are stored before the window is opened; TearDown removes them again.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"), QStringLiteral("Si"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarNIF"), QStringLiteral("Si"));
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    v.campo(4)->setText(QStringLiteral("28001"));
    // The check made on leaving a field is called directly, so this test needs neither a shown
    // window nor the focus. Postal code 28001 brings the province.
    v.salirDeCampo(4);
    EXPECT_EQ(v.textoCampo(6), "Madrid");
    // 12345678 takes the letter Z: A is told, and kept in capitals.
    v.campo(13)->setText(QStringLiteral("12345678a"));
    // The letter follows from the remainder by 23: 12345678 leaves 14, and position 14 of
    // TRWAGMYFPDXBNJZSQVHLCKE, counted from 0, is Z.
    dialogos().responder(Respuesta::Aceptar);
    v.salirDeCampo(13);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              "Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF.");
    EXPECT_EQ(v.textoCampo(13), "12345678A");
    // The control digits of 2100 0418 ... 0200051332 are 45.
    for (const auto& [i, t] : {std::pair{24, "2100"}, std::pair{25, "0418"}, std::pair{27, "0200051332"}})
        v.campo(i)->setText(QString::fromLatin1(t));
    // Each digit comes from a sum weighted by 1, 2, 4, 8, 5, 10, 9, 7, 3, 6. For 00 2100 0418 the
    // sum is 95, which leaves 7 by 11, and 11 - 7 = 4. For 0200051332 it is 105, which leaves 6,
    // and 11 - 6 = 5.
    v.salirDeCampo(27);
    EXPECT_EQ(v.textoCampo(26), "45");
    v.campo(14)->setText(QStringLiteral("5,0"));
    // A number is rewritten in its shortest form on leaving the field: the needless decimal goes.
    v.salirDeCampo(14);
    EXPECT_EQ(v.textoCampo(14), "5");
}

TEST_F(VentanaRepresentantes, OnlyAPictureFileOpensAndTheMailAddressCannotAddToTheMessage)
{
    // A real picture, so that the case which must open passes on its content as well as on its
    // name.
    QImage(8, 8, QImage::Format_RGB32).save(empresa->ruta(QStringLiteral("rosa.png")));
    {
        // The inner block closes the file, so that its text is on disk before the window reads it.
        QFile texto(empresa->ruta(QStringLiteral("falsa.jpg")));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("#!/bin/sh\necho hola\n");
    }
    // A picture's content under a launcher's name, and a picture that is a program.
    QFile::copy(empresa->ruta(QStringLiteral("rosa.png")), empresa->ruta(QStringLiteral("rosa.desktop")));
    QFile::copy(empresa->ruta(QStringLiteral("rosa.png")), empresa->ruta(QStringLiteral("programa.png")));
    // The execute permission is the only thing that tells this file from rosa.png, so it alone
    // must cause the refusal.
    QFile(empresa->ruta(QStringLiteral("programa.png")))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    struct Caso {
        const char* fichero;
        bool abre;
    };
    // One file passes and each of the others fails for a single reason: content that is no
    // picture, the wrong extension, the execute permission, and a file that doesn't exist.
    for (const Caso& c : {Caso{"rosa.png", true}, Caso{"falsa.jpg", false}, Caso{"rosa.desktop", false},
                          Caso{"programa.png", false}, Caso{"falta.png", false}}) {
        SCOPED_TRACE(c.fichero);
        abiertos.clear();
        dialogos().reiniciar();
        v.campo(18)->setText(QString::fromLatin1(c.fichero));
        // An answer is queued only where a warning is due; the case that opens should ask nothing.
        if (!c.abre)
            dialogos().responder(Respuesta::Aceptar);
        v.btnEditar_Click();
        if (c.abre) {
            ASSERT_EQ(abiertos.size(), 1) << dialogos().textos().join(" | ").toStdString();
            // The field holds just the file name; what reaches the shell is the full path inside
            // the company's folder.
            EXPECT_EQ(abiertos[0], QDir(empresa->carpeta()).absoluteFilePath(QStringLiteral("rosa.png")));
        } else {
            EXPECT_TRUE(abiertos.isEmpty()) << abiertos.join(", ").toStdString();
            ASSERT_EQ(dialogos().preguntas().size(), 1u) << dialogos().textos().join(" | ").toStdString();
            EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("no es una imagen")));
        }
    }
    dialogos().reiniciar();

    abiertos.clear();
    // In a mailto address "?" begins the extra fields and "&" parts them, so this text, passed on
    // as typed, would add an attachment and a second recipient.
    v.campo(11)->setText(QStringLiteral("rosa@x.es?attach=/etc/passwd&cc=otro@x.es"));
    QTest::mouseDClick(v.campo(11), Qt::LeftButton);
    ASSERT_EQ(abiertos.size(), 1) << abiertos.join(" | ").toStdString();
    // The signs "?", "=", "/" and "&" are percent-encoded and "@" is kept, so the whole text stays
    // one recipient and no field is added.
    EXPECT_EQ(abiertos[0], "mailto:rosa@x.es%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dotro@x.es");
}

TEST_F(VentanaRepresentantes, EachPageTakesTheFocusToItsFirstControl)
{
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    v.show();
    // focusWidget answers only for the active window, and offscreen no user activates one, so it
    // is done by hand.
    QApplication::setActiveWindow(&v);
    PestanasHistorial& h = *v.historial;
    struct Caso {
        int pagina;
        QWidget* foco;
    };
    // Page 0 comes last so that going to it is a real change of page: setting the index already
    // shown sends no signal, and the focus would not move.
    for (const Caso& c : {Caso{1, h.lvEstadisticas}, Caso{2, h.lvAcumulados}, Caso{3, h.lvDocumentos},
                          Caso{0, v.campo(3)}}) {
        SCOPED_TRACE(c.pagina);
        v.tabFichero->setCurrentIndex(c.pagina);
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
    }
    // The chart shown: the accumulations page gives it the focus.
    h.MostrarGraficoAcumulados();
    v.tabFichero->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), h.graAcumulados);
}

// The same fixture under another name, so that the history tests form their own group and can be
// run apart.
class HistorialVentanaRepresentantes : public VentanaRepresentantes {};

TEST_F(HistorialVentanaRepresentantes, TheStatisticsAndTheMonthsShowEveryRowTheNotesIncluded)
{
    // With the second series switched off the notes are shown all the same.
    ModoBActivo = false;
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    PestanasHistorial& h = *v.historial;
    v.tabFichero->setCurrentIndex(1);
    Pulsar(h.toolEstadisticas, "actualizar");
    const QStringList titulos{"Saldo Actual",        "Nº Total Facturas",      "Importe Total Facturas",
                              "Importe Comisiones Facturas", "Nº Total Pagos", "Importe Total Pagos",
                              "Nº Total Notas",      "Importe Total Notas",    "Importe Comisiones Notas",
                              "Fecha Ultima Factura", "Importe Ultima Factura", "Comision Ultima Factura"};
    // The balance is commissions less payments: 15,00 - 8,00 = 7,00. The commissions are a tenth
    // of the invoices, 150,00 in all and 50,00 for the last one.
    const QStringList valores{"7,00", "2", "150,00", "15,00", "1", "8,00", "0", "0,00", "0,00",
                              "10-01-2024", "50,00", "5,00"};
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Celda(h.lvEstadisticas, i, 0), titulos[i]);
        EXPECT_EQ(Celda(h.lvEstadisticas, i, 1), valores[i]) << i;
    }
    // The figure itself is checked beside its text, which is rounded to two decimals.
    EXPECT_NEAR(h.estadisticas()[0], 7, 1e-9);

    v.tabFichero->setCurrentIndex(2);
    Pulsar(h.toolAcumulados, "actualizar");
    const QTableView* a = h.lvAcumulados;
    // November to March, "Suma", "Media Mensual"; the notes' three columns.
    ASSERT_EQ(a->model()->rowCount(), 7);
    ASSERT_EQ(a->model()->columnCount(), 9);
    EXPECT_EQ(Celda(a, 0, 0), "noviembre 2023");
    const QStringList enero{"enero 2024", "1", "50,00", "5,00", "1", "8,00", "0", "0,00", "0,00"};
    // The averages divide by the five months listed, those without documents too: 2 invoices / 5 =
    // 0,4; 150,00 / 5 = 30,00; 15,00 / 5 = 3,00; 1 payment / 5 = 0,2; 8,00 / 5 = 1,60.
    const QStringList media{"Media Mensual", "0,4", "30,00", "3,00", "0,2", "1,60", "0", "0,00", "0,00"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(Celda(a, 2, c), enero[c]) << c;
        EXPECT_EQ(Celda(a, 6, c), media[c]) << c;
    }
    ASSERT_EQ(h.comAcumulados1->count(), 3);
    EXPECT_EQ(h.comAcumulados1->itemText(2), "Notas de Venta");
    // One entry more than the three document kinds: index 0 stands for all of them together.
    EXPECT_EQ(h.comTipDocumentos->count(), 4);

    // Another agent shown: both pages are emptied, not computed again.
    v.IrRegistroSiguiente();
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    EXPECT_EQ(a->model()->rowCount(), 0);
}

TEST_F(HistorialVentanaRepresentantes, TheDocumentsGiveTheBalanceTheSumsAndOpenEachRowInItsWindow)
{
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    PestanasHistorial& h = *v.historial;
    v.show();
    QApplication::setActiveWindow(&v);
    v.tabFichero->setCurrentIndex(3);
    Pulsar(h.toolDocumentos, "actualizar");
    QTableView* l = h.lvDocumentos;
    ASSERT_EQ(l->model()->rowCount(), 3);
    // The invoice's commission is 10 per cent of 50,00. The payment has no percentage, so that
    // column stays blank, and it shows its amount in both money columns.
    const QStringList factura{"Facturas de Venta", "2", "10-01-2024", "10", "5,00", "50,00"};
    const QStringList pago{"Pagos a Representantes", "1", "31-01-2024", "", "8,00", "8,00"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Celda(l, 0, c), factura[c]) << c;
        EXPECT_EQ(Celda(l, 2, c), pago[c]) << c;
    }
    EXPECT_EQ(h.Label50->text(), "Saldo:");
    EXPECT_EQ(h.etiNombre[0]->text(), "7,00");
    // The first row stands selected: its commission is the selected figure.
    EXPECT_EQ(h.etiNombre[1]->text(), "5,00");
    EXPECT_NEAR(h.cifraDocumentos(), 7, 1e-9);

    // Each row opens in its own window, on its number and kind.
    ElegirFila(l, 0);
    // The same command is given in two ways, by the button for the first row and by the F6 key for
    // the last, and both must reach the recorder.
    Pulsar(h.toolDocumentos, "ver");
    ElegirFila(l, 2);
    QTest::keyClick(l, Qt::Key_F6);
    EXPECT_EQ(abiertos, QStringList({"frmFacVentas 2 Facturas de Venta", "frmRecibosPagos 1 Pagos a Representantes"}));

    struct Caso {
        const char* nombre;
        int indice;
        const char* rotulo;
        const char* cifra;
    };
    // With a single kind there is nothing to set against it, so the label changes from "Saldo:" to
    // "Suma:" and the payments count as 8,00 instead of being taken away.
    for (const Caso& c : {Caso{"Facturas de Venta", 1, "Suma:", "15,00"}, Caso{"Pagos a Representantes", 2, "Suma:", "8,00"},
                          Caso{"Notas de Venta", 3, "Suma:", "0,00"}}) {
        SCOPED_TRACE(c.nombre);
        h.comTipDocumentos->setCurrentIndex(c.indice);
        emit h.comTipDocumentos->activated(c.indice);
        EXPECT_EQ(h.comTipDocumentos->currentText(), QString::fromUtf8(c.nombre));
        // Choosing a kind only empties the list; the rows come with the refresh, so old rows never
        // stand under the new kind.
        EXPECT_EQ(l->model()->rowCount(), 0);
        Pulsar(h.toolDocumentos, "actualizar");
        EXPECT_EQ(h.Label50->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(h.etiNombre[0]->text(), QString::fromUtf8(c.cifra));
    }
    // No note: the one row "[Ninguno]" opens nothing and its figure is 0.
    ASSERT_EQ(l->model()->rowCount(), 1);
    EXPECT_EQ(Celda(l, 0, 0), "[Ninguno]");
    abiertos.clear();
    ElegirFila(l, 0);
    Pulsar(h.toolDocumentos, "ver");
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(h.etiNombre[1]->text(), "0,00");
}

TEST_F(HistorialVentanaRepresentantes, AnotherCompanysRowIsRefusedAndALongRunTakesNoSecondCommand)
{
    segundaEmpresa();
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    PestanasHistorial& h = *v.historial;
    v.show();
    QApplication::setActiveWindow(&v);
    v.tabFichero->setCurrentIndex(3);
    // Index 2 is the documents page in both chkIncluir and barraProgreso; ticking the box takes in
    // the other company.
    h.chkIncluir[2]->click();

    // While the companies are read the window takes nothing: its bar shows
    // how far the walk has gone, and a second refresh starts nothing.
    bool visto = false;
    // A timer of zero waits for the next turn of the event loop. The refresh lets events through
    // while it walks the companies, so this code runs in the middle of it, and visto proves that
    // it did.
    QTimer::singleShot(0, &v, [&] {
        visto = true;
        EXPECT_TRUE(h.Calculando());
        EXPECT_FALSE(v.isEnabled());
        EXPECT_TRUE(h.barraProgreso[2]->isVisible());
        // Both calls come while a run is under way and must return without starting one. The empty
        // statistics list checked further down shows that the second did nothing.
        h.CargarDocumentos();
        h.CalcularEstadisticas();
    });
    h.lvDocumentos->setFocus();
    QTest::keyClick(h.lvDocumentos, Qt::Key_F5);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(h.Calculando());
    EXPECT_TRUE(v.isEnabled());
    EXPECT_FALSE(h.barraProgreso[2]->isVisible());
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);

    // 01.MDB's three rows, then 02.MDB's invoice and payment, each named by its company.
    QTableView* l = h.lvDocumentos;
    ASSERT_EQ(l->model()->rowCount(), 5);
    ASSERT_EQ(l->model()->columnCount(), 7);
    EXPECT_TRUE(Celda(l, 0, 6).startsWith("1 - Primera")) << Celda(l, 0, 6).toStdString();
    EXPECT_TRUE(Celda(l, 3, 6).startsWith("2 - Segunda")) << Celda(l, 3, 6).toStdString();
    // The open company's 7,00 plus 5,00 from the second one: the balance covers all the rows
    // listed.
    EXPECT_EQ(h.etiNombre[0]->text(), "12,00");

    // 02.MDB's invoice 1 is not the open company's invoice 1: it is refused, naming its company.
    abiertos.clear();
    // Row 3 is the first of the second company, after the three of the open one.
    ElegirFila(l, 3);
    dialogos().responder(Respuesta::Aceptar);
    QTest::keyClick(l, Qt::Key_F6);
    EXPECT_TRUE(abiertos.isEmpty()) << abiertos.join(", ").toStdString();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("2 - Segunda")));
}

TEST_F(HistorialVentanaRepresentantes, InTwoCurrenciesTheBalancesShowTheOtherOneWithItsPicture)
{
    // Set before the window is built, so that it opens already showing two currencies.
    MonedaDual = true;
    frmRepresentantes& v = abrir(QStringLiteral("3"));
    PestanasHistorial& h = *v.historial;
    v.show();
    v.tabFichero->setCurrentIndex(3);
    Pulsar(h.toolDocumentos, "actualizar");
    // 7 € are 1.164,702 pts.; the selected 5 € are 831,93 pts.
    EXPECT_EQ(h.etiNombre[0]->text(), "7,00");
    // At 166,386 pesetas to the euro, 7 x 166,386 = 1.164,702 and 5 x 166,386 = 831,93. Pesetas
    // are shown without decimals, hence 1.165 and 832.
    EXPECT_EQ(h.etiEuro[0]->text(), "1.165");
    EXPECT_EQ(h.etiEuro[1]->text(), "832");
    EXPECT_EQ(Celda(h.lvDocumentos, 0, 4), "5,00 (832 pts.)");
    // The main currency is the euro: the pesetas' picture stays in sight.
    EXPECT_TRUE(h.picPts[0]->isVisible());
    EXPECT_FALSE(h.picEuro[0]->isVisible());
    EXPECT_FALSE(h.picPts[0]->pixmap().isNull());
    // Pictures are saved only when BRV_CAPTURAS names a folder; otherwise the test writes none.
    if (const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS"); !carpeta.isEmpty()) {
        v.resize(1024, 700);
        v.grab().save(QDir(carpeta).filePath(QStringLiteral("representantes-dos-monedas.png")));
    }
}

TEST_F(HistorialVentanaRepresentantes, TheMenuNameOpensTheWindowWholeOnTheSalonsScreen)
{
    // The real windows are registered here, so this test goes through the name that the menu uses
    // instead of building the class itself.
    RegistrarVentanasMaestros();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    datos.CodigoBusqueda = QStringLiteral("3");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmRepresentantes"), datos));
    // Lets the pending events run, so that the subwindow has its place and size before they are
    // measured.
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmRepresentantes*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->textoCampo(1), "Rosa");
    // The whole frame, title bar included, must fit in the visible area, so the user never has to
    // scroll to reach a part of it.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty()) {
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("representantes-0.png")));
        PestanasHistorial& h = *v->historial;
        for (int p = 1; p < 4; ++p) {
            v->tabFichero->setCurrentIndex(p);
            Pulsar(p == 1 ? h.toolEstadisticas : p == 2 ? h.toolAcumulados : h.toolDocumentos, "actualizar");
            QApplication::processEvents();
            pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("representantes-%1.png").arg(p)));
        }
        // The loop ended on page 3, so going to page 2 is a change of page and the accumulations
        // come up with the chart in view.
        h.MostrarGraficoAcumulados();
        v->tabFichero->setCurrentIndex(2);
        QApplication::processEvents();
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("representantes-grafico.png")));
    }
    // Closed while the main window that holds it is still alive; pantalla is destroyed on leaving
    // the test.
    marco->close();
    QApplication::processEvents();
}

} // namespace
