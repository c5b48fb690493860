// The print-format designer driven as a user drives it: a stored format
// loaded, edited by keys in its fields and grids, saved and read back; the
// kind's picker and controls; lines inserted and removed; a save that fails
// half-way; a right that is missing; two designers saving one format; the
// test print and the preview of the last-saved format; the window on the
// salon's 1024×768 screen.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/UtilidadesSistema.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "printing/CanalTicket.h"
#include "printing/CamposDocumento.h"
#include "printing/FormatosImpresion.h"
#include "platform/print/Superficie.h"
#include "printing/ventanas/RegistroImpresion.h"
#include "printing/ventanas/frmFormatosImpresion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// These names serve twice: as the value stored in [Fichero] and as the entry that the kind's combo
// box shows. The tests compare the two directly, so the spelling has to match the combo box to the
// letter.
const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kTickets = QStringLiteral("Tickets de Venta");
// SetUp gives all four rights to "ana" and derives from this list one user for each right left
// out. The refusal test relies on C132 for adding and duplicating, C133 for saving changes and
// C134 for deleting.
const QStringList kDerechos{QStringLiteral("C131"), QStringLiteral("C132"), QStringLiteral("C133"),
                            QStringLiteral("C134")};

// The whole refusal message, compared by equality and not by a fragment. A change of wording in
// the program has to be repeated here.
QString sinPermiso(const QString& usuario)
{
    return QStringLiteral("El usuario actual ") + usuario + QStringLiteral(" no tiene acceso a esta opción.");
}

// Starts each test with three stored formats, written straight into the tables and not through the
// designer, so that loading is tried on rows with nulls and numbering gaps. Their codes are 1 (an
// invoice with lines in three sections), 2 (a ticket) and 5 (a receipt with no lines). The gap
// between 2 and 5 matters to the tests of code numbering and of moving between formats.
class Disenador : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kDerechos);
        // Each pass removes one right from a fresh copy of the list. For C133 it creates the user
        // "sinC133", who holds C131, C132 and C134, so a refusal met by that user can come from
        // the missing right alone.
        for (const QString& falta : kDerechos) {
            QStringList d = kDerechos;
            d.removeAll(falta);
            empresa->usuario(QStringLiteral("sin") + falta, QString(), d);
        }
        UsuarioActual = QStringLiteral("ana");
        // An invoice format written before the QR columns existed: they are
        // null. Its header lines were stored as 1, 3 and 7.
        formato(1, QStringLiteral("Factura A4"), kFacturas,
                {{QStringLiteral("Ancho"), 21.0}, {QStringLiteral("Alto"), 29.7}, {QStringLiteral("Alto Cabecera"), 9.5},
                 {QStringLiteral("Alto Pie"), 6.0}, {QStringLiteral("Detalle"), true},
                 {QStringLiteral("Longitud Descripcion"), 16}});
        // Columns left out of these calls stay null in the table. Tests depend on that: this line
        // has no italic and no colour, and the designer has to show them as an empty cell and
        // "Negro".
        elemento(1, "Cabecera", 1, "Nombre Empresa", {{QStringLiteral("Horizontal"), 1.5}, {QStringLiteral("Vertical"), 1.0},
                                                     {QStringLiteral("Fuente"), QStringLiteral("Arial")},
                                                     {QStringLiteral("Tamaño"), 14}, {QStringLiteral("Negrita"), true}});
        elemento(1, "Cabecera", 3, "Texto Fijo", {{QStringLiteral("Texto"), QStringLiteral("FACTURA")},
                                                 {QStringLiteral("Horizontal"), 15.0}, {QStringLiteral("Vertical"), 1.0},
                                                 {QStringLiteral("Alineacion"), QStringLiteral("Izquierda")},
                                                 {QStringLiteral("Color"), QStringLiteral("Rojo")}});
        elemento(1, "Cabecera", 7, "Línea", {{QStringLiteral("Horizontal"), 1.0}, {QStringLiteral("Vertical"), 3.0},
                                            {QStringLiteral("FinHorizontal"), 20.0}, {QStringLiteral("FinVertical"), 3.0}});
        elemento(1, "Detalle", 1, "Descripcion", {{QStringLiteral("Horizontal"), 1.0}});
        elemento(1, "Detalle", 2, "Importe", {{QStringLiteral("Horizontal"), 19.0},
                                             {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
        elemento(1, "Pie", 1, "Total", {{QStringLiteral("Horizontal"), 19.0}, {QStringLiteral("Vertical"), 4.0}});
        // The QR values differ from the defaults 35, 100 and 2 that the designer shows for nulls.
        // A test that reads 30 or 90 therefore proves that the stored value was used.
        formato(2, QStringLiteral("Ticket 80 mm"), kTickets,
                {{QStringLiteral("Ticket"), true}, {QStringLiteral("Longitud Descripcion"), 20},
                 {QStringLiteral("urlQr"), true}, {QStringLiteral("urlQrCorte"), 30}, {QStringLiteral("urlQrSize"), 90.0},
                 {QStringLiteral("urlQrmargen"), 1.5}});
        // The highest code, so it is the format reached by going to the last record, and a new
        // format is offered 6. It is stored without elements.
        formato(5, QStringLiteral("Recibo"), QStringLiteral("Recibos de Clientes"), {});
    }
    // The windows go first, while the company they work on still exists; left to the fixture's own
    // destruction, they would outlive the base TearDown. The current user is a global, so it is
    // cleared to keep it from reaching the next test.
    void TearDown() override
    {
        ventanas.clear();
        RegistrarBuscador({});
        UsuarioActual.clear();
        ConEmpresa::TearDown();
    }
    // Columns given in the last argument are merged over the three basic ones, and a repeated key
    // takes the later value. Whatever is not named is left out of the insert.
    void formato(qint32 codigo, const QString& descripcion, const QString& fichero, const QVariantMap& mas)
    {
        QVariantMap v{{QStringLiteral("Codigo"), codigo},
                      {QStringLiteral("Descripcion"), descripcion},
                      {QStringLiteral("Fichero"), fichero}};
        v.insert(mas);
        empresa->insertar(kTablaFormatosImpresion, v);
    }
    void elemento(qint32 codigo, const char* seccion, int linea, const char* campo, const QVariantMap& mas = {})
    {
        QVariantMap v{{QStringLiteral("Codigo"), codigo},
                      {QStringLiteral("Ubicacion"), QString::fromUtf8(seccion)},
                      {QStringLiteral("Linea"), linea},
                      {QStringLiteral("Campo"), QString::fromUtf8(campo)}};
        v.insert(mas);
        empresa->insertar(kTablaCamposImpresion, v);
    }
    // Turns each row into one string with its columns joined by a bar. A null reads "null" and an
    // empty text reads as nothing, so the two can be told apart. Numbers are in QVariant's form,
    // with a decimal point: 7.5 here is the "7,5" of the grid.
    QStringList filas(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i)
                f << (rs.value(i).isNull() ? QStringLiteral("null") : rs.value(i).toString());
            r << f.join(QLatin1Char('|'));
        }
        rs.Close();
        return r;
    }
    // The order of the columns here is the order of the fields in the expected strings: line,
    // field, text, horizontal, vertical, alignment, size, bold, italic and colour. Adding a column
    // means changing those strings as well.
    QStringList elementos(int codigo, const char* seccion)
    {
        return filas(QStringLiteral("SELECT [Linea], [Campo], [Texto], [Horizontal], [Vertical], [Alineacion], "
                                    "[Tamaño], [Negrita], [Cursiva], [Color] FROM [Campos Impresion Documentos] "
                                    "WHERE [Codigo]=%1 AND [Ubicacion]='%2' ORDER BY [Linea]")
                         .arg(codigo)
                         .arg(QString::fromUtf8(seccion)));
    }
    // The optional is empty once the format has been deleted. The tests compare the value taken
    // before an action with the one after it, to tell whether the stored format changed.
    std::optional<QString> guardado(qint32 codigo) { return ContenidoFormatoGuardado(empresa->bd(), codigo); }
    // The company, its taxes and two invoices, the last written first.
    void dosFacturas()
    {
        empresa->datosEmpresa();
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        // The higher number goes in first, so the order of the rows and the order of the numbers
        // disagree. A sample picked as the last row written would be 2400003, while the tests
        // expect 2400007.
        for (int numero : {2400007, 2400003})
            empresa->insertar(QStringLiteral("Cabecera Facturas de Venta"),
                              {{QStringLiteral("Numero"), numero}, {QStringLiteral("Cliente"), 0}});
    }

    // Each window lives on the heap, so the reference returned stays good when a second call makes
    // the vector grow. It ends with ventanas.clear(), after which a test must not touch it.
    frmFormatosImpresion& abrir()
    {
        ventanas.push_back(std::make_unique<frmFormatosImpresion>());
        frmFormatosImpresion& v = *ventanas.back();
        v.resize(1000, 700);
        v.show();
        // Keyboard focus moves between widgets only inside an active window, and several tests
        // depend on a box gaining or losing it. The check is an EXPECT because a gtest ASSERT
        // cannot be used in a function that returns a value.
        QApplication::setActiveWindow(&v);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        QApplication::processEvents();
        return v;
    }
    // Looks the button up by object name. An unknown name is reported as a failure as well as
    // returning false; otherwise a misspelt name would let an EXPECT_FALSE pass.
    static bool activo(const frmFormatosImpresion& v, const char* clave)
    {
        for (QAction* a : v.toolFichero->actions())
            if (a->objectName() == QString::fromUtf8(clave))
                return a->isEnabled();
        ADD_FAILURE() << "no button " << clave;
        return false;
    }
    // A blank line gives an empty string, so comparing this list checks the number of rows as well
    // as their contents. A grid with a single empty line gives one empty string, not an empty
    // list.
    static QStringList columna0(const RejillaEditable* r)
    {
        QStringList c;
        for (int f = 0; f < r->rowCount(); ++f)
            c << r->textoCelda(f, 0);
        return c;
    }
    // Puts the cursor on a cell of the grid, with the grid focused.
    static void celda(RejillaEditable* r, int fila, int columna)
    {
        // The focus comes before the move so that the keys sent next find the grid focused, and
        // the pending events are handled before the caller goes on.
        r->setFocus();
        r->setCurrentCell(fila, columna);
        QApplication::processEvents();
    }

    // Owns the designers of a test. They stay open together until cleared, which is what lets a
    // test have two of them working on the same format.
    std::vector<std::unique_ptr<frmFormatosImpresion>> ventanas;
};

TEST_F(Disenador, TheFirstFormatIsShownWithItsLinesInOrderAndTheQrDefaults)
{
    frmFormatosImpresion& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Formatos de Impresión de Documentos"));
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("1"));
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Factura A4"));
    EXPECT_EQ(v.comFichero->currentText(), kFacturas);
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("29,7"));
    // Null QR columns show their defaults.
    EXPECT_EQ(v.textoCampo(16), QStringLiteral("35"));
    EXPECT_EQ(v.textoCampo(17), QStringLiteral("100"));
    EXPECT_EQ(v.textoCampo(18), QStringLiteral("2"));
    EXPECT_TRUE(v.chkDetalle->isEnabled() && v.chkDetalle->isChecked());
    // Box 9 is the description length. Format 1 has 16 stored, yet an invoice does not use it, so
    // the box is disabled and blank. The save test later reads 16 back: the blank box must not
    // overwrite the column.
    EXPECT_FALSE(v.bdCampo[9]->isEnabled());
    EXPECT_TRUE(v.textoCampo(9).isEmpty());
    // Lines stored as 1, 3 and 7 show on the first three rows.
    EXPECT_EQ(columna0(v.gridCabecera), QStringList({"Nombre Empresa", "Texto Fijo", "Línea"}));
    // The grid's columns are used by number in all these tests: 0 field, 1 text, 2 horizontal, 3
    // vertical, 4 alignment, 6 size, 7 bold, 8 italic, 10 end horizontal and 12 colour.
    EXPECT_EQ(v.gridCabecera->textoCelda(0, 7), QStringLiteral("Si"));
    EXPECT_EQ(v.gridCabecera->textoCelda(0, 8), QString()); // a null style shows empty
    EXPECT_EQ(v.gridCabecera->textoCelda(0, 12), QStringLiteral("Negro")); // a null colour
    EXPECT_EQ(v.gridCabecera->textoCelda(1, 12), QStringLiteral("Rojo"));
    EXPECT_EQ(columna0(v.gridDetalle), QStringList({"Descripcion", "Importe"}));
    EXPECT_EQ(columna0(v.gridPie), QStringList({"Total"}));
    EXPECT_FALSE(v.Modificado() || v.EnAlta());
    EXPECT_FALSE(v.bdCampo[0]->isEnabled());
    EXPECT_FALSE(activo(v, "guardar") || activo(v, "cancelar"));
    EXPECT_TRUE(activo(v, "vistaprevia") && activo(v, "pruebaimpresion"));
    EXPECT_EQ(v.modeloLista().texto(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(v.modeloLista().texto(1, 3), QStringLiteral("Si"));
}

TEST_F(Disenador, AnEmptyTableOffersOnlyAddHelpAndClose)
{
    // Only the formats are deleted; their elements stay in the other table. The blank header grid
    // expected below therefore also shows that lines without a format are not picked up.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Formatos Impresion Documentos]"));
    frmFormatosImpresion& v = abrir();
    for (const char* c : {"guardar", "cancelar", "eliminar", "primero", "siguiente", "buscar", "duplicar",
                          "vistaprevia", "pruebaimpresion"})
        EXPECT_FALSE(activo(v, c)) << c;
    EXPECT_TRUE(activo(v, "añadir") && activo(v, "ayuda") && activo(v, "salir"));
    EXPECT_FALSE(v.comFichero->isEnabled() || v.bdCampo[1]->isEnabled() || v.bdCampo[17]->isEnabled());
    // With no format to show, the kind falls back to tickets. That is also why the length box,
    // number 9, is enabled as soon as a new format is started below.
    EXPECT_EQ(v.comFichero->currentText(), kTickets);
    EXPECT_EQ(columna0(v.gridCabecera), QStringList({""}));
    EXPECT_EQ(v.modeloLista().rowCount(), 0);

    v.nuevo_registro();
    // With no formats stored the first code offered is 1. With codes 1, 2 and 5 stored, another
    // test expects 6: one above the highest, not the first free number.
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("1"));
    EXPECT_TRUE(v.comFichero->isEnabled() && v.bdCampo[0]->isEnabled() && v.bdCampo[9]->isEnabled());
    EXPECT_TRUE(activo(v, "guardar") && activo(v, "cancelar"));
    v.cancela_registro();
    EXPECT_FALSE(v.comFichero->isEnabled() || v.bdCampo[0]->isEnabled());
    EXPECT_TRUE(activo(v, "añadir") && !activo(v, "guardar"));
}

TEST_F(Disenador, AFormatEditedByKeysIsSavedAndReadBack)
{
    frmFormatosImpresion& v = abrir();
    RejillaEditable* g = v.gridCabecera;

    // A position typed with a full stop for the decimal comma; Enter moves right.
    celda(g, 1, 2);
    // The first key goes to the grid, which opens its text box already holding that character. The
    // keys after it have to be sent to the editor, because the test sends each one straight to a
    // widget.
    QTest::keyClick(g, Qt::Key_7);
    ASSERT_NE(g->editor(), nullptr);
    EXPECT_EQ(g->editor()->text(), QStringLiteral("7"));
    QTest::keyClicks(g->editor(), QStringLiteral(".50"));
    QTest::keyClick(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->textoCelda(1, 2), QStringLiteral("7,5"));
    EXPECT_EQ(g->currentColumn(), 3);
    EXPECT_TRUE(v.Modificado());
    EXPECT_FALSE(v.bdCampo[0]->isEnabled());

    // The alignment list, opened on the cell's value and moved by a letter.
    celda(g, 1, 4);
    // Space opens the cell's own editor, here a combo box. It is reached through editorAbierto(),
    // while editor() is used for the text box of cells that are typed in.
    QTest::keyClick(g, Qt::Key_Space);
    auto* lista = qobject_cast<QComboBox*>(g->editorAbierto());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objectName(), QStringLiteral("comAlineacion"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("Izquierda"));
    QTest::keyClick(lista, Qt::Key_D);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(g->textoCelda(1, 4), QStringLiteral("Derecha"));

    // A line inserted below the first, given a fixed text by its list and its text box.
    celda(g, 0, 3);
    v.btnCabNuevo->click();
    EXPECT_EQ(columna0(g), QStringList({"Nombre Empresa", "", "Texto Fijo", "Línea"}));
    // The cursor was in column 3 of row 0 and is now on the new row, in its first column. That is
    // why the Space key below opens the list of fields without moving first.
    EXPECT_EQ(g->currentRow(), 1);
    QTest::keyClick(g, Qt::Key_Space);
    lista = qobject_cast<QComboBox*>(g->editorAbierto());
    ASSERT_NE(lista, nullptr);
    lista->setCurrentText(QStringLiteral("Texto Fijo"));
    QTest::keyClick(lista, Qt::Key_Return);
    // No cell is chosen here: closing the list with Enter has moved the cursor one column to the
    // right, to the text. The letter typed both opens the editor and becomes the first one of
    // "Hola".
    QTest::keyClick(g, 'H');
    ASSERT_NE(g->editor(), nullptr);
    QTest::keyClicks(g->editor(), QStringLiteral("ola"));
    QTest::keyClick(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->textoCelda(1, 1), QStringLiteral("Hola"));
    // A style typed as "si" in an older copy stores no bold; only "Si" does.
    g->fijarTextoCelda(2, 7, QStringLiteral("si"));
    g->fijarTextoCelda(2, 8, QStringLiteral("Si"));

    // The description, then the save by its key, with an open edit still in the grid.
    v.bdCampo[1]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(v.bdCampo[1], Qt::Key_End);
    QTest::keyClicks(v.bdCampo[1], QStringLiteral(" nueva"));
    // The 9 typed here is left in an open editor with no Enter. The save has to take it into the
    // cell before reading the grid; otherwise the last line would be stored with size 0 instead of
    // 9.
    celda(g, 3, 6);
    QTest::keyClick(g, Qt::Key_9);
    ASSERT_NE(g->editor(), nullptr);
    QTest::keyClick(g->editor(), Qt::Key_G, Qt::ControlModifier);

    EXPECT_FALSE(v.Modificado());
    // The three QR columns were null before the save and now hold the defaults 35, 100 and 2 that
    // the boxes showed. Saving writes what is on screen even where the user did not touch it.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Descripcion], [urlQrCorte], [urlQrSize], [urlQrmargen], [Detalle], "
                                   "[Longitud Descripcion] FROM [Formatos Impresion Documentos] WHERE [Codigo]=1")),
              QStringList({"Factura A4 nueva|35|100|2|true|16"}));
    // The lines renumbered by their rows: the gaps of 1, 3, 7 are gone.
    EXPECT_EQ(elementos(1, "Cabecera"),
              QStringList({"1|Nombre Empresa||1.5|1||14|true|false|Negro",
                           "2|Texto Fijo|Hola|0|0||0|false|false|",
                           "3|Texto Fijo|FACTURA|7.5|1|Derecha|0|false|true|Rojo",
                           "4|Línea||1|3||9|false|false|Negro"}));
    // The footer was not edited, yet its nulls are now written out: size 0, no bold, no italic and
    // "Negro". In the header, the inserted line kept an empty colour, because "Negro" is filled in
    // when a null is loaded, not when a line is created.
    EXPECT_EQ(elementos(1, "Pie"), QStringList({"1|Total||19|4||0|false|false|Negro"}));

    // Read back into a second designer, the same lines stand on the same rows.
    frmFormatosImpresion& otra = abrir();
    EXPECT_EQ(columna0(otra.gridCabecera), QStringList({"Nombre Empresa", "Texto Fijo", "Texto Fijo", "Línea"}));
    EXPECT_EQ(otra.gridCabecera->textoCelda(2, 2), QStringLiteral("7,5"));
    EXPECT_EQ(otra.gridCabecera->textoCelda(3, 6), QStringLiteral("9"));
    EXPECT_EQ(otra.textoCampo(16), QStringLiteral("35"));
}

// Format 1 has six elements: three in the header, two in the detail and one in the footer. The
// triggers count the inserts in a table; when the count is 4 the next insert is aborted, so the
// failure comes with four lines already written. The stored format can stay whole only if the
// entire save is undone.
TEST_F(Disenador, ASaveFailingOnItsFifthElementLeavesTheStoredFormatWhole)
{
    frmFormatosImpresion& v = abrir();
    const std::optional<QString> antes = guardado(1);
    // The disk refuses the fifth element written.
    pruebas::EjecutarSqlCrudo(
        empresa->ruta(QStringLiteral("01.MDB")),
        QStringLiteral("CREATE TABLE escritos (n INTEGER); INSERT INTO escritos VALUES (0); "
                       "CREATE TRIGGER quinto BEFORE INSERT ON [Campos Impresion Documentos] "
                       "WHEN (SELECT n FROM escritos) = 4 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END; "
                       "CREATE TRIGGER contar AFTER INSERT ON [Campos Impresion Documentos] "
                       "BEGIN UPDATE escritos SET n = n + 1; END;"));
    v.bdCampo[1]->setText(QStringLiteral("Factura cambiada"));
    v.gridPie->fijarTextoCelda(0, 2, QStringLiteral("18"));
    // The answer to a message is queued before the action that shows it, since the call does not
    // return to the test until the message has been answered.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().at(0).contains(QStringLiteral("disco lleno"))) << dialogos().textos().at(0).toStdString();
    // Nothing of the format changed, and the edits stay on screen to be saved again.
    EXPECT_EQ(guardado(1), antes);
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Factura cambiada"));
    EXPECT_EQ(v.gridPie->textoCelda(0, 2), QStringLiteral("18"));
    EXPECT_EQ(columna0(v.gridCabecera), QStringList({"Nombre Empresa", "Texto Fijo", "Línea"}));

    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                              QStringLiteral("DROP TRIGGER quinto; DROP TRIGGER contar; DROP TABLE escritos;"));
    dialogos().reiniciar();
    // The same window saves again with nothing retyped. This would fail if the first attempt had
    // dropped the edits or cleared the mark of a pending change.
    EXPECT_TRUE(v.guarda_registro());
    EXPECT_EQ(elementos(1, "Pie"), QStringList({"1|Total||18|4||0|false|false|Negro"}));
}

TEST_F(Disenador, EachRightMissingChangesNothing)
{
    // The order is a function, so that one loop can run adding, duplicating, saving and deleting
    // with the same checks before and after.
    struct Caso {
        const char* nombre;
        QString usuario;
        std::function<void(frmFormatosImpresion&)> orden;
    };
    const std::vector<Caso> casos = {
        {"add without C132", QStringLiteral("sinC132"), [](frmFormatosImpresion& v) { v.nuevo_registro(); }},
        {"duplicate without C132", QStringLiteral("sinC132"), [](frmFormatosImpresion& v) { v.duplica_registro(); }},
        {"modify without C133", QStringLiteral("sinC133"),
         [](frmFormatosImpresion& v) {
             v.gridCabecera->fijarTextoCelda(0, 2, QStringLiteral("3"));
             v.guarda_registro();
         }},
        {"delete without C134", QStringLiteral("sinC134"), [](frmFormatosImpresion& v) { v.elimina_registro(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        UsuarioActual = c.usuario;
        frmFormatosImpresion& v = abrir();
        // Both tables are read whole, with all their columns and formats, so a change to some
        // other format would be noticed too. The same queries are repeated after the order and
        // have to give equal lists.
        const QStringList antes = filas(QStringLiteral("SELECT * FROM [Campos Impresion Documentos] ORDER BY [Codigo], "
                                                       "[Ubicacion], [Linea]"))
                                  + filas(QStringLiteral("SELECT * FROM [Formatos Impresion Documentos]"));
        dialogos().responder(Respuesta::Aceptar);
        c.orden(v);
        // The list must hold the refusal and nothing else. An order that first asked for a code or
        // a confirmation and checked the right afterwards would leave a second text here.
        EXPECT_EQ(dialogos().textos(), QStringList({sinPermiso(c.usuario)}));
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Campos Impresion Documentos] ORDER BY [Codigo], [Ubicacion], "
                                       "[Linea]"))
                      + filas(QStringLiteral("SELECT * FROM [Formatos Impresion Documentos]")),
                  antes);
        EXPECT_FALSE(v.EnAlta());
        // A refused save keeps the edit on screen, still to be saved.
        if (v.Modificado())
            EXPECT_EQ(v.gridCabecera->textoCelda(0, 2), QStringLiteral("3"));
        dialogos().reiniciar();
        ventanas.clear();
    }
}

TEST_F(Disenador, TwoDesignersSavingOneFormat)
{
    // Both designers are open before either saves, so they start from the same stored content. B's
    // save then makes what A loaded out of date, and that is what A's save has to notice.
    frmFormatosImpresion& a = abrir();
    frmFormatosImpresion& b = abrir();
    b.bdCampo[1]->setText(QStringLiteral("Factura de B"));
    b.gridPie->fijarTextoCelda(0, 2, QStringLiteral("17"));
    EXPECT_TRUE(b.guarda_registro());
    const std::optional<QString> deB = guardado(1);

    // A saves over B's format only when told to.
    a.bdCampo[1]->setText(QStringLiteral("Factura de A"));
    // Answering no must write nothing and still leave A's edit on screen and pending. The test
    // then saves A again without retyping, this time answering yes.
    dialogos().responder(Respuesta::No);
    EXPECT_FALSE(a.guarda_registro());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().at(0).icono, Icono::Pregunta);
    EXPECT_TRUE(dialogos().textos().at(0).startsWith(QStringLiteral("Otro usuario ha guardado cambios")));
    EXPECT_EQ(guardado(1), deB);
    EXPECT_TRUE(a.Modificado());
    EXPECT_EQ(a.textoCampo(1), QStringLiteral("Factura de A"));
    dialogos().reiniciar();

    dialogos().responder(Respuesta::Si);
    EXPECT_TRUE(a.guarda_registro());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Codigo]=1")),
              QStringList({"Factura de A"}));
    // A wrote what it showed: B's footer change is replaced by A's lines.
    EXPECT_EQ(elementos(1, "Pie"), QStringList({"1|Total||19|4||0|false|false|Negro"}));
    dialogos().reiniciar();

    // A format deleted by one designer is not written back by the other.
    b.IrPrimerRegistro();
    // B has just gone back to the first record, which loads what A saved. Its next save therefore
    // cannot be stopped by the earlier difference, but by the deletion that A makes below.
    b.bdCampo[1]->setText(QStringLiteral("Otra vez B"));
    a.IrPrimerRegistro();
    dialogos().responder(Respuesta::Si);
    a.elimina_registro();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(b.guarda_registro());
    // The last text is the one checked because the list also holds the question that A's deletion
    // asked; the dialogs were not reset between the two.
    EXPECT_TRUE(dialogos().textos().last().startsWith(QStringLiteral("Otro usuario ha eliminado este formato")));
    EXPECT_FALSE(guardado(1).has_value());
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=1")).isEmpty());
    EXPECT_TRUE(b.Modificado());
}

TEST_F(Disenador, LinesAreInsertedBelowTheCurrentOneAndTheGridKeepsOne)
{
    // In each case "nueva" chooses the button, insert or remove, and "fila" is the row the cursor
    // stands on when it is pressed. The lists give the first column before and after.
    struct Caso {
        const char* nombre;
        QStringList antes;
        int fila;
        bool nueva;
        QStringList despues;
        int filaDespues;
    };
    const Caso casos[] = {
        {"insert below the first of three", {"A", "B", "C"}, 0, true, {"A", "", "B", "C"}, 1},
        {"insert after the last", {"A", "B"}, 1, true, {"A", "B", ""}, 2},
        {"insert on a blank line does nothing", {"A", ""}, 1, true, {"A", ""}, 1},
        {"remove the only line empties it", {"A"}, 0, false, {""}, 0},
        {"remove the last of three", {"A", "B", "C"}, 2, false, {"A", "B"}, 1},
        {"remove the second of four", {"A", "B", "C", "D"}, 1, false, {"A", "C", "D"}, 1},
    };
    frmFormatosImpresion& v = abrir();
    RejillaEditable* g = v.gridDetalle;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g->setRowCount(int(c.antes.size()));
        g->vaciar();
        for (int f = 0; f < c.antes.size(); ++f) {
            g->fijarTextoCelda(f, 0, c.antes.at(f));
            // Lines with a field also get a mark in column 2. If inserting or emptying a line
            // moved the first column alone, the mark would be left behind on a blank row and the
            // loop below would find it.
            g->fijarTextoCelda(f, 2, c.antes.at(f).isEmpty() ? QString() : QStringLiteral("1"));
        }
        // The cursor starts in column 2 so that staying in place can be told from being sent to
        // column 0.
        celda(g, c.fila, 2);
        c.nueva ? v.btnDetNuevo->click() : v.btnDetEliminar->click();
        EXPECT_EQ(columna0(g), c.despues);
        EXPECT_EQ(g->currentRow(), c.filaDespues);
        // A line that was inserted or emptied has no text left in any column.
        for (int f = 0; f < g->rowCount(); ++f)
            if (g->textoCelda(f, 0).isEmpty())
                EXPECT_TRUE(g->textoCelda(f, 2).isEmpty());
        // Column 2 is expected only when inserting on a line already blank, which does nothing.
        // For {"A", ""} on row 1 the line is empty, so the cursor stays at 2; for {"A", "B"} on
        // row 1 it holds "B", a line is added and the cursor goes to 0.
        EXPECT_EQ(g->currentColumn(), c.nueva && c.antes.value(c.fila).isEmpty() ? 2 : 0);
        EXPECT_TRUE(v.Modificado()); // a click marks the format, whatever it did
    }
    // Ctrl+N inserts into the section shown, and is no change of its own.
    v.cancela_registro();
    // The cancel before this line clears the mark left by the clicks above; without it the final
    // check on Ctrl+N could not tell whether the key had set it. Page 2 is the footer.
    v.tabFichero->setCurrentIndex(2);
    celda(v.gridPie, 0, 0);
    QTest::keyClick(v.gridPie, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(columna0(v.gridPie), QStringList({"Total", ""}));
    EXPECT_FALSE(v.Modificado());
}

TEST_F(Disenador, ChoosingAKindRebuildsThePickerAndMarksOnlyAnotherKind)
{
    struct Caso {
        const char* clase;
        int pagina;
        const char* primero; // the first entry: the first column of the kind's table
        const char* ultimoAntesDeDibujo;
        bool detalle, longitud, modificado;
    };
    // The first two cases choose the kind already stored, so nothing is marked as modified. They
    // differ in the page shown, and the picker ends differently: "Numero Pagina" in the header and
    // "Cuenta Banco Cliente" in the footer. The list of fields depends on both the kind and the
    // section.
    const Caso casos[] = {
        {"Facturas de Venta", 0, "Numero", "Numero Pagina", true, false, false},
        {"Facturas de Venta", 2, "Numero", "Cuenta Banco Cliente", true, false, false},
        {"Tickets de Venta", 1, "Numero", "Unidades Bulto Articulo", false, true, true},
        {"Recibos de Clientes", 0, "Numero Recibo", "Cuenta Banco Cliente", false, false, true},
        {"Partes de Trabajo", 0, "Nombre Empresa", "Importe Parte", false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + " " + std::to_string(c.pagina));
        frmFormatosImpresion& v = abrir();
        v.tabFichero->setCurrentIndex(c.pagina);
        EXPECT_FALSE(v.Modificado()); // a page change is no edit
        v.comFichero->setCurrentText(QString::fromUtf8(c.clase));
        // Qt sends activated only when a user picks an entry, not when the text is set from code.
        // Without emitting it by hand, the designer would not react as it does to a choice.
        emit v.comFichero->activated(v.comFichero->currentIndex());
        const QStringList& n = v.comCampo->valores;
        ASSERT_GE(n.size(), 3);
        EXPECT_EQ(n.first(), QString::fromUtf8(c.primero));
        EXPECT_EQ(v.comCampo->ultimo, n.first());
        // The last two entries are the drawing ones, "Texto Fijo" and "Línea", so the kind's own
        // last field is the third from the end. The size check above keeps this index from falling
        // below zero.
        EXPECT_EQ(n.at(n.size() - 3), QString::fromUtf8(c.ultimoAntesDeDibujo));
        EXPECT_EQ(n.mid(n.size() - 2), QStringList({"Texto Fijo", "Línea"}));
        EXPECT_EQ(v.chkDetalle->isEnabled(), c.detalle);
        EXPECT_TRUE(v.chkDetalle->isChecked()); // its tick is kept
        EXPECT_EQ(v.bdCampo[9]->isEnabled(), c.longitud);
        EXPECT_EQ(v.updownCampo[9]->isEnabled(), c.longitud);
        EXPECT_EQ(v.Modificado(), c.modificado);
        EXPECT_EQ(activo(v, "guardar"), c.modificado);
        ventanas.clear();
    }
}

TEST_F(Disenador, AHeaderOnlyKindClosesTheOtherSectionsAndTicketModeRelabels)
{
    frmFormatosImpresion& v = abrir();
    // The last format is code 5, and the one before it is code 2: moving back goes to the previous
    // stored code, not to 4.
    v.IrUltimoRegistro(); // the receipt
    EXPECT_FALSE(v.tabFichero->isTabEnabled(1) || v.tabFichero->isTabEnabled(2));
    v.IrRegistroAnterior(); // the ticket
    EXPECT_TRUE(v.tabFichero->isTabEnabled(1) && v.tabFichero->isTabEnabled(2));
    EXPECT_TRUE(v.chkTicket->isChecked());
    EXPECT_EQ(v.textoCampo(9), QStringLiteral("20"));
    EXPECT_TRUE(v.bdCampo[9]->isEnabled());
    EXPECT_EQ(v.textoCampo(17), QStringLiteral("90"));
    // In ticket mode positions are counted in columns and lines, so the headings of all three
    // grids change together. Column 10 is checked because its heading stays the same.
    for (RejillaEditable* r : {v.gridCabecera, v.gridDetalle, v.gridPie}) {
        EXPECT_EQ(r->horizontalHeaderItem(2)->text(), QStringLiteral("Columna"));
        EXPECT_EQ(r->horizontalHeaderItem(3)->text(), QStringLiteral("Linea"));
        EXPECT_EQ(r->horizontalHeaderItem(10)->text(), QStringLiteral("Fin Horizontal"));
    }
    // Boxes 2 to 5 are the page's sizes, which have no use in ticket mode. The box, its label and
    // its unit have to be disabled together.
    for (int i : {2, 3, 4, 5})
        EXPECT_FALSE(v.bdCampo[size_t(i)]->isEnabled() || v.etiCampo[size_t(i)]->isEnabled()
                     || v.etiUnidad[size_t(i)]->isEnabled());
    EXPECT_FALSE(v.Modificado());
    v.chkTicket->click();
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(v.gridPie->horizontalHeaderItem(2)->text(), QStringLiteral("Horizontal"));
    EXPECT_TRUE(v.bdCampo[2]->isEnabled() && v.etiUnidad[5]->isEnabled());
    // The length is held between 1 and 40; the ticket box and the length go to the table.
    v.bdCampo[9]->setText(QStringLiteral("55"));
    // The kind is still tickets although the ticket box is now off, so the length remains in use.
    // The 55 set in the box must reach the table as 40, while the QR values 30 and 90 come back as
    // they were.
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Ticket], [Longitud Descripcion], [urlQrCorte], [urlQrSize] FROM "
                                   "[Formatos Impresion Documentos] WHERE [Codigo]=2")),
              QStringList({"false|40|30|90"}));
}

TEST_F(Disenador, TextBoxesKeepTheirCopyAndUndoKeys)
{
    frmFormatosImpresion& v = abrir();
    v.bdCampo[1]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(v.bdCampo[1], Qt::Key_End);
    QTest::keyClicks(v.bdCampo[1], QStringLiteral("X"));
    ASSERT_TRUE(v.Modificado());
    v.bdCampo[1]->selectAll();
    // In a text box this key has to copy. The end of the test sends the same key from a grid,
    // where it cancels the changes, so the meaning depends on which widget has the focus.
    QTest::keyClick(v.bdCampo[1], Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Factura A4X"));
    QTest::keyClick(v.bdCampo[1], Qt::Key_Z, Qt::ControlModifier);
    // Undone in the box, not cancelled nor refreshed.
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Factura A4"));
    // The text is again equal to the stored one, but the format still counts as modified. The mark
    // records that something was edited; it is not a comparison with the table.
    EXPECT_TRUE(v.Modificado());
    EXPECT_TRUE(dialogos().preguntas().empty());
    // Outside a text box the keys are the window's: Ctrl+C cancels the change.
    celda(v.gridCabecera, 0, 0);
    QTest::keyClick(v.gridCabecera, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(v.Modificado());
}

TEST_F(Disenador, LeavingTheCodeOfANewFormatOnAStoredCodeAsksFirst)
{
    frmFormatosImpresion& v = abrir();
    v.nuevo_registro();
    // The next code is one above the highest stored: 5 gives 6, and the gap at 3 and 4 is not
    // filled.
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("6"));
    EXPECT_EQ(v.comFichero->currentText(), kTickets);
    EXPECT_EQ(columna0(v.gridCabecera), QStringList({""}));
    v.bdCampo[1]->setText(QStringLiteral("Nuevo"));
    v.bdCampo[0]->setFocus();
    v.bdCampo[0]->setText(QStringLiteral("2"));
    // The question comes when the code box loses the focus, not when its text is set, so the
    // answer is queued before the focus moves. Answering no keeps the new format and what was
    // typed in it.
    dialogos().responder(Respuesta::No);
    v.bdCampo[1]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(v.EnAlta());
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Nuevo"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    dialogos().reiniciar();
    // The code is not typed again. Leaving the box a second time with the same stored code has to
    // ask again, and answering yes drops the new format and loads format 2.
    v.bdCampo[0]->setFocus();
    dialogos().responder(Respuesta::Si);
    v.bdCampo[1]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(v.EnAlta());
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Ticket 80 mm"));
}

TEST_F(Disenador, ANewFormatAndItsDuplicateAndItsDeleteTakeTheirElements)
{
    frmFormatosImpresion& v = abrir();
    // Duplicating asks for the code of the copy, and this is the text typed in reply. The copy is
    // then the format on screen, so the deletion below acts on 12 and not on 1.
    dialogos().responderTexto(QStringLiteral("12"));
    v.duplica_registro();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("12"));
    // The copy's lines are numbered by their rows; the format copied keeps its numbers.
    const QString campos = QStringLiteral("SELECT [Linea], [Campo] FROM [Campos Impresion Documentos] WHERE "
                                          "[Codigo]=%1 AND [Ubicacion]='Cabecera' ORDER BY [Linea]");
    EXPECT_EQ(filas(campos.arg(12)), QStringList({"1|Nombre Empresa", "2|Texto Fijo", "3|Línea"}));
    EXPECT_EQ(filas(campos.arg(1)), QStringList({"1|Nombre Empresa", "3|Texto Fijo", "7|Línea"}));
    // The row is found by its code, since the position of 12 in the list depends on how many
    // formats there are. Codes are shown padded to four digits.
    EXPECT_EQ(v.modeloLista().texto(v.modeloLista().filaDeClave(12), 0), QStringLiteral("0012"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    v.elimina_registro();
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=12")).isEmpty());
    EXPECT_FALSE(guardado(12).has_value());
    // The deletion must be limited to the code on screen: the two detail lines of the format that
    // was copied are still there.
    EXPECT_EQ(elementos(1, "Detalle").size(), 2);
}

// Needs the pdftotext program on the computer; the final dash sends its output to be read here. If
// it cannot run or the file is missing, the result is an empty string, so a check that some text
// is absent means something only beside one that finds text present.
QString textoPdf(const QString& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Disenador, TheTestPrintPrintsTheLastSavedFormatOnTheKindsLastInvoice)
{
    dosFacturas();
    // Prints the last three digits of the number, which tells the two invoices apart: 2400007
    // gives "007" and 2400003 would give "003". It is stored before printing because the print
    // reads the saved format, not the screen.
    elemento(1, "Cabecera", 9, "Numero (3 digitos)", {{QStringLiteral("Horizontal"), 15.0}, {QStringLiteral("Vertical"), 2.0}});
    frmFormatosImpresion& v = abrir();
    const QString ruta = empresa->ruta(QStringLiteral("prueba.pdf"));
    // The test keeps ownership of the surface and lends the window a plain pointer, so the surface
    // has to live until the print has finished.
    auto pdf = SuperficieImpresion::EnPdf(ruta);
    v.superficiePrueba = pdf.get();
    // A change on screen, not saved: the print shows the format as stored, and says so.
    v.gridCabecera->fijarTextoCelda(1, 1, QStringLiteral("BORRADOR"));
    ASSERT_TRUE(v.Modificado());
    dialogos().responder(Respuesta::Aceptar);
    v.prueba_impresion();
    EXPECT_EQ(dialogos().textos(), QStringList({"Los cambios sin guardar no aparecen en la prueba de impresión: se usa "
                                                "el formato tal como está guardado."}));
    const QString texto = textoPdf(ruta);
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Salon Centro")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BORRADOR")));
    // The last invoice by number, whatever order the rows were written in.
    EXPECT_TRUE(texto.contains(QStringLiteral("007")));
    EXPECT_TRUE(v.Modificado());
}

// Without a printer the test print goes to a PDF file, and says where.
TEST_F(Disenador, WithoutAPrinterTheTestPrintGoesToAPdf)
{
    dosFacturas();
    frmFormatosImpresion& v = abrir();
    // No surface is set on the window here, unlike the test above, so the print has to find its
    // own way to a file. The helper runs the order and returns the text that was printed.
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { v.prueba_impresion(); });
    for (const char* t : {"FACTURA", "Salon Centro"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

// Receives what the desktop is asked to open.
class Escritorio : public QObject {
    Q_OBJECT
public:
    // Qt keeps URL handlers for the whole process and calls the slot by its name, so renaming the
    // slot breaks this without a compile error. The destructor removes the handler, since Qt must
    // not call an object that is gone.
    Escritorio() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir"); }
    ~Escritorio() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abiertos;
public slots:
    void abrir(const QUrl& url) { abiertos << url.toLocalFile(); }
};

TEST_F(Disenador, ThePreviewOpensTheFileItsRunWrote)
{
    dosFacturas();
    // The number 5 exists in the table of rectifying invoices but not in that of invoices. This
    // makes it visible which table the sample came from and which kind the format drew.
    empresa->insertar(QStringLiteral("Cabecera Facturas Rectificativas de Venta"), {{QStringLiteral("Numero"), 5}});
    Escritorio escritorio;
    frmFormatosImpresion& v = abrir();
    v.vista_previa();
    const QString factura = brv::RutaEnImpresiones(QStringLiteral("factura_Borrador_2400007.pdf"));
    ASSERT_EQ(escritorio.abiertos, QStringList({factura}));
    EXPECT_TRUE(textoPdf(factura).contains(QStringLiteral("FACTURA")));
    EXPECT_TRUE(dialogos().preguntas().empty());

    // Another kind chosen and not saved: the sample comes from that kind's
    // table, the format as stored draws it, and the file opened is the one
    // written, named after the stored kind.
    v.comFichero->setCurrentText(QStringLiteral("Facturas Rectificativas de Venta"));
    emit v.comFichero->activated(v.comFichero->currentIndex());
    // Two answers are queued because two messages follow: first the notice about unsaved changes,
    // then the list of what the preview leaves out.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v.vista_previa();
    // The stored format is an invoice's, and no invoice has the number of the rectifying one.
    EXPECT_EQ(dialogos().textos(), QStringList({"Los cambios sin guardar no aparecen en la vista previa: se usa el "
                                                "formato tal como está guardado.",
                                                "La vista previa deja fuera:\nEl documento 5 no existe."}));
    // The name mixes both sources: "factura" comes from the stored kind and 5 from the table of
    // the kind chosen on screen. The file has to be written and opened even though that document
    // was not found.
    const QString escrito = brv::RutaEnImpresiones(QStringLiteral("factura_Borrador_5.pdf"));
    ASSERT_EQ(escritorio.abiertos.size(), 2);
    EXPECT_EQ(escritorio.abiertos.at(1), escrito);
    EXPECT_TRUE(QFileInfo::exists(escrito));
}

// A computer where no program opens a PDF: the preview is written all the
// same and the user is told where.
TEST_F(Disenador, APreviewThatNothingOpensSaysWhereItWasWritten)
{
    dosFacturas();
    // Stands in for a system where opening a file fails, by answering false to each request. It is
    // set outside the window, so it is withdrawn right after the preview and does not reach other
    // tests.
    FijarEjecutarShell([](const QString&, const QString&) { return false; });
    frmFormatosImpresion& v = abrir();
    dialogos().responder(Respuesta::Aceptar);
    v.vista_previa();
    FijarEjecutarShell({});
    const QString factura = brv::RutaEnImpresiones(QStringLiteral("factura_Borrador_2400007.pdf"));
    EXPECT_TRUE(QFileInfo::exists(factura));
    EXPECT_EQ(dialogos().textos(), QStringList{"Ningún programa del sistema ha abierto el fichero. Está guardado en:\n" +
                                               QDir::toNativeSeparators(factura)});
}

TEST_F(Disenador, TicketFormatsAreRefusedAndAKindWithoutRecordsIsTold)
{
    // No invoices are created in this test, so format 1 finds its table empty and both orders ask
    // for a document to be created first.
    frmFormatosImpresion& v = abrir();
    dialogos().responder(Respuesta::Aceptar);
    v.prueba_impresion();
    dialogos().responder(Respuesta::Aceptar);
    v.vista_previa();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"Ha de crear algun(a) Facturas de Venta para poder hacer una prueba de impresión.",
                           "Ha de crear algun(a) Facturas de Venta para poder hacer una vista previa."}));
    dialogos().reiniciar();
    v.IrRegistroSiguiente(); // the ticket format
    // Refused before any table is read: the ticket headers' table is not even there.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Cabecera Tickets de Venta]"));
    // With the table dropped, an order that looked for a sample before checking the format would
    // end in a database error instead of the refusal expected below.
    dialogos().responder(Respuesta::Aceptar);
    v.vista_previa();
    dialogos().responder(Respuesta::Aceptar);
    v.prueba_impresion();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"No es posible disponer de una vista previa de un formato de impresión diseñado para tickets.",
                           "No es posible tener una prueba de impresión de un formato de impresión diseñado para "
                           "tickets."}));
    dialogos().reiniciar();
    // A new format is tried once it is saved.
    v.nuevo_registro();
    // There are still no invoices, so the message expected also fixes the order of the checks: the
    // unsaved format is reported before the lack of documents.
    v.comFichero->setCurrentText(kFacturas);
    dialogos().responder(Respuesta::Aceptar);
    v.prueba_impresion();
    EXPECT_EQ(dialogos().textos(), QStringList({"El formato nuevo aún no está guardado. Guárdelo para poder imprimir "
                                                "una prueba."}));
}

// The designer as the salon opens it from the menu, on a 1024×768 screen.
TEST_F(Disenador, FitsTheSalonScreenWhenOpenedFromTheMenu)
{
    RegistrarVentanasImpresion();
    pruebas::PantallaPrincipal pantalla;
    QMdiArea* area = pantalla.area;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFormatosImpresion"), {}));
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFormatosImpresion"), {}));
    QApplication::processEvents();
    // Each opening is a designer of its own.
    ASSERT_EQ(area->subWindowList().size(), 2);
    QMdiSubWindow* marco = area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFormatosImpresion*>(marco->widget());
    ASSERT_NE(v, nullptr);
    // The active window is the second one opened, so its position may be shifted from the first.
    // It has to lie whole inside the visible area, not merely be small enough for it.
    EXPECT_TRUE(area->viewport()->rect().contains(marco->geometry()));
    // Every toolbar button is in sight and big enough for a finger.
    for (QAction* a : v->toolFichero->actions())
        if (!a->isSeparator()) {
            QWidget* b = v->toolFichero->widgetForAction(a);
            ASSERT_NE(b, nullptr) << qPrintable(a->objectName());
            EXPECT_TRUE(b->isVisible()) << qPrintable(a->objectName());
            EXPECT_GE(b->height(), 48);
        }
    // Saves pictures of the window only when this variable names a folder. Nothing is checked in
    // this part, so the result of the test is the same without it.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty()) {
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("formatos.png")));
        v->tabFichero->setCurrentIndex(1);
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("formatos-detalle.png")));
        v->MostrarLista();
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("formatos-lista.png")));
    }
    OlvidarVentanas();
}

} // namespace

#include "test_frmFormatosImpresion.moc"
