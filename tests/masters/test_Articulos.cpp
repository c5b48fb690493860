// The article record and window: every column goes to the row and back as
// the value it was, the article and its bar codes are written or left
// together, delete takes the article's own lines and asks before it goes,
// each missing right changes nothing, and the bar codes leave as a
// spreadsheet and a Word table that read back.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/UtilidadesSistema.h"
#include "masters/modArticulos.h"
#include "core/ventanas/frmAnotaciones.h"
#include "masters/ventanas/frmArticulos.h"
#include "platform/settings/Configuracion.h"
#include "platform/zip/Zip.h"
#include "schema/Pasos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// As long as the Articulo column of the bar codes once AmpliarBarrasArticulos has widened it; the
// duplicate test types three characters more and expects exactly this back.
const QString kRefLarga = QStringLiteral("REF-0123456789-ABCDEFGHIJ"); // 25 characters

// Starts each test with three articles, two bar codes on A1 and a user holding the rights to add,
// change and delete. Tests act on the window in ventana and then check the tables directly, so
// that what is shown and what is stored are judged apart.
class Articulos : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        CodigoEmpresa = QStringLiteral("01");
        dao::Database& bd = empresa->bd();
        // Narrow on purpose for the tests: 13 characters for a code and 40 for its description,
        // where AmpliarBarrasArticulos leaves 25 and 60. Tests that store longer values call it
        // first, and the failing write depends on the narrow column.
        bd.Execute(QStringLiteral("Create TABLE [Articulos por Codigos de Barras] (Articulo varchar(13), [Linea] long, "
                                  "[Codigo Barras] varchar(13), [Descripcion] varchar(40), [Notas] varchar(40), "
                                  "CONSTRAINT ART_CBA PRIMARY KEY (Articulo,Linea))"));
        // The 21 % that articulo gives by default; the prices with VAT expected below are worked
        // from it.
        empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("General")},
                           {QStringLiteral("IVA"), 21}});
        for (int f : {1, 2})
            empresa->insertar(QStringLiteral("Familias"), {{QStringLiteral("Codigo"), f},
                                                           {QStringLiteral("Nombre"), QStringLiteral("Familia %1").arg(f)}});
        // By description the order is C3, B2, A1, the reverse of the order by reference, so a test
        // can tell from the next article which order the window is walking.
        articulo(QStringLiteral("A1"), QStringLiteral("Tinte rubio"));
        articulo(QStringLiteral("B2"), QStringLiteral("Champú"));
        articulo(QStringLiteral("C3"), QStringLiteral("Acondicionador"));
        barras(QStringLiteral("A1"), 1, QStringLiteral("8410001"));
        barras(QStringLiteral("A1"), 2, QStringLiteral("8410002"));
        empresa->baseUsuarios();
        // C42 is the right to add, C43 to change and C44 to delete, as the test of the missing
        // rights shows.
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C42"), QStringLiteral("C43"), QStringLiteral("C44")});
        UsuarioActual = QStringLiteral("ana");
    }
    void TearDown() override
    {
        // The window goes first, while the company it works on is still set up; the globals are
        // emptied so the next test does not inherit the user or the company.
        ventana.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        ConEmpresa::TearDown();
    }
    void articulo(const QString& ref, const QString& desc, const QVariantMap& mas = {})
    {
        // Extra columns come in through mas. The tax type is filled in when mas lacks it, while
        // reference and description replace whatever mas says about them.
        QVariantMap v = mas;
        if (!v.contains(QStringLiteral("Tipo Impuesto")))
            v[QStringLiteral("Tipo Impuesto")] = 1;
        v[QStringLiteral("Referencia")] = ref;
        v[QStringLiteral("Descripcion")] = desc;
        empresa->insertar(QStringLiteral("Articulos"), v);
    }
    void barras(const QString& ref, int linea, const QString& codigo)
    {
        empresa->insertar(kTablaBarras, {{QStringLiteral("Articulo"), ref},
                                         {QStringLiteral("Linea"), linea},
                                         {QStringLiteral("Codigo Barras"), codigo}});
    }
    frmArticulos& abrir(const QString& ref)
    {
        // A reference returned by an earlier call is dead after this line. The new window is built
        // before the old one is destroyed, so the loops that open several reset ventana at the end
        // of each round to keep two from living together.
        ventana = std::make_unique<frmArticulos>();
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(ventana->buscarYMostrar(ref));
        return *ventana;
    }
    QStringList filas(const QString& sql)
    {
        // One string for a row, its columns joined by "|", as in "B2|A1". A null column comes out
        // as an empty piece, the same as an empty text.
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs.FieldCount(); ++i)
                v << rs.value(i).toString();
            r << v.join('|');
        }
        return r;
    }
    QStringList codigosDe(const QString& ref)
    {
        // Reads through the program's own LeerBarrasArticulo, so the order of the list is the one
        // that function gives.
        QStringList r;
        for (const LineaBarras& l : LeerBarrasArticulo(empresa->bd(), ref))
            r << l.codigo;
        return r;
    }
    QVariant columna(const QString& ref, const QString& col)
    {
        // The column name has to be part of the SQL text, since a parameter can only stand for a
        // value. With no such article the result is an invalid QVariant, which is how the delete
        // tests see that the row is gone.
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Articulos] WHERE [Referencia]=?").arg(col), {ref});
        return rs.Eof() ? QVariant() : rs.value(0);
    }
    std::unique_ptr<frmArticulos> ventana;
};

// A value for every column of the record, of its type and unlike the defaults.
QVariant valorDePrueba(const ColumnaArticulo& c, int n)
{
    // Most types take n into the value, so two columns swapped between writing and reading give a
    // mismatch; memos and Booleans are the same for any n. Days stop at 28 to be valid in every
    // month: n = 30 gives month 7, day 3.
    switch (c.tipo) {
    case dao::dbText: return QStringLiteral("t%1").arg(n);
    case dao::dbMemo: return QStringLiteral("notas\nen dos líneas");
    case dao::dbBoolean: return true;
    case dao::dbDate: return QDateTime(QDate(2024, 1 + n % 12, 1 + n % 28), QTime(0, 0));
    // Halves are exact in a single, so the value can be compared closely after the round trip. The
    // double below has more digits than a single can hold and would come back changed if it passed
    // through one.
    case dao::dbSingle: return 0.5 + n;
    case dao::dbDouble: return 123456789.0 + n;
    case dao::dbInteger: return n % 10;
    default: return 1000 + n;
    }
}

TEST_F(Articulos, EveryColumnIsWrittenAndReadBackAsItsValue)
{
    // Fills a record in memory, writes it over A1 through Escribir, reads it back through Leer and
    // compares column by column. Both loops count n in the same column order, so the expected
    // value is worked out again instead of being kept.
    RegistroArticulo r;
    int n = 0;
    for (const ColumnaArticulo& c : ColumnasArticulo())
        r.fijar(c.nombre, valorDePrueba(c, n++));
    dao::Database& bd = empresa->bd();
    // Set by SQL beforehand because the record does not carry it: a write that reset the columns
    // it does not know would turn it off.
    bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Preguntar Precio]=True WHERE [Referencia]='A1'"));
    dao::Recordset rs = bd.OpenRecordset(kTablaArticulos, dao::dbOpenTable);
    // Seek searches the index chosen here, so the choice must come first; position 0 is the one by
    // reference.
    rs.setIndex(0);
    rs.Seek(QStringLiteral("="), QStringLiteral("A1"));
    ASSERT_FALSE(rs.NoMatch());
    rs.Edit();
    r.Escribir(rs);
    rs.Update();
    // Positions on the row again after Update, so that Leer takes the stored values and not those
    // of the edit.
    rs.Seek(QStringLiteral("="), QStringLiteral("A1"));
    const RegistroArticulo leido = RegistroArticulo::Leer(rs);
    n = 0;
    for (const ColumnaArticulo& c : ColumnasArticulo()) {
        const QVariant esperado = valorDePrueba(c, n++);
        if (c.campo == 0 || c.campo == 1)
            continue; // the window's own fields
        // Real numbers are compared as numbers, with gtest's small tolerance. The rest goes
        // through text, since the stored QVariant need not have the same type as the one written.
        if (c.tipo == dao::dbSingle || c.tipo == dao::dbDouble)
            EXPECT_DOUBLE_EQ(leido.valor(c.nombre).toDouble(), esperado.toDouble()) << c.nombre.toStdString();
        else if (c.tipo == dao::dbDate)
            EXPECT_EQ(leido.valor(c.nombre).toDateTime(), esperado.toDateTime()) << c.nombre.toStdString();
        else
            EXPECT_EQ(leido.valor(c.nombre).toString(), esperado.toString()) << c.nombre.toStdString();
    }
    // No control of the window sets it: it keeps what it held.
    EXPECT_TRUE(columna(QStringLiteral("A1"), QStringLiteral("Preguntar Precio")).toBool());
}

TEST_F(Articulos, AStockAndPricesPassThroughTheWindowAsNumbers)
{
    // The window shows rounded, formatted text, and a save must not carry that rounding to the
    // row. 10,125 × 1,21 = 12,25125 is shown as 12,25; working back from the shown text would
    // store 10,12397, which the tolerance of 1e-6 would catch.
    dao::Database& bd = empresa->bd();
    bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=123456789, [PVP 1]=10.125, [Tipo Impuesto]=1 "
                              "WHERE [Referencia]='A1'"));
    frmArticulos& v = abrir(QStringLiteral("A1"));
    EXPECT_EQ(v.textoCampo(8), QStringLiteral("123.456.789"));
    EXPECT_EQ(v.textoCampo(kCampoPVP1ConIva), QStringLiteral("12,25")); // 10,125 + 21 %
    // Only the description is touched, so the save has a reason to run while stock and price
    // should come out as they went in.
    v.bdCampo[1]->setText(QStringLiteral("Tinte rubio claro"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("A1"), QStringLiteral("Stock")).toDouble(), 123456789.0);
    EXPECT_NEAR(columna(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble(), 10.125, 1e-6);
    // The fixture left the short description unset; the save is expected to give it the new
    // description.
    EXPECT_EQ(columna(QStringLiteral("A1"), QStringLiteral("Descripcion Corta")).toString(),
              QStringLiteral("Tinte rubio claro"));
    // A price typed with VAT is stored without it.
    v.bdCampo[kCampoPVP1ConIva]->setText(QStringLiteral("24,20"));
    // setText does not emit editingFinished, so it is emitted by hand to make the window take the
    // price as typed: 24,20 / 1,21 = 20,00.
    emit v.bdCampo[kCampoPVP1ConIva]->editingFinished();
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_NEAR(columna(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble(), 20.0, 1e-6);
}

TEST_F(Articulos, TheArticleAndItsBarCodesAreSavedTogetherAndSettingsAfterward)
{
    // Needed before the save: the code added below has 19 characters and the fixture's column
    // takes 13.
    AmpliarBarrasArticulos(empresa->bd());
    frmArticulos& v = abrir(QStringLiteral("A1"));
    // Turning to the page is what loads the codes; the next line makes sure of it, because the row
    // numbers used from here on count on the two stored lines.
    v.tabFichero->setCurrentIndex(2);
    ASSERT_TRUE(v.CodigosBarrasCargados());
    ASSERT_EQ(v.gridBarras->rowCount(), 2);
    // From the last line, so that the new one comes out at row 2, where the code is put.
    v.gridBarras->setCurrentCell(1, 0);
    v.nueva_linea();
    v.gridBarras->setItem(2, 0, new QTableWidgetItem(QStringLiteral("1234567890123456789")));
    // Index 1 is the second family inserted, code 2. The same code must reach the article and the
    // setting that remembers the last family.
    v.comFamilia->setCurrentIndex(1);
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(codigosDe(QStringLiteral("A1")),
              (QStringList{QStringLiteral("8410001"), QStringLiteral("8410002"), QStringLiteral("1234567890123456789")}));
    EXPECT_EQ(columna(QStringLiteral("A1"), QStringLiteral("Familia")).toInt(), 2);
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaFamiliaArticulos")), QStringLiteral("2"));
}

TEST_F(Articulos, ABarCodeWriteFailingMidwayLeavesArticleCodesAndSettingsAsTheyWere)
{
    // The codes' table still has its 13-character columns: the third line is refused.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaFamiliaArticulos"), QStringLiteral("1"));
    // Same steps as the test before, but without widening the table. The 19 characters do not fit
    // in 13, so the write fails after the article and two good lines had their turn, and all of it
    // has to be undone.
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.tabFichero->setCurrentIndex(2);
    v.gridBarras->setCurrentCell(1, 0);
    v.nueva_linea();
    v.gridBarras->setItem(2, 0, new QTableWidgetItem(QStringLiteral("1234567890123456789")));
    v.bdCampo[1]->setText(QStringLiteral("Otro nombre"));
    v.comFamilia->setCurrentIndex(1);
    // Answers are queued before the call that raises the dialog and are used up in order.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(columna(QStringLiteral("A1"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Tinte rubio"));
    EXPECT_EQ(codigosDe(QStringLiteral("A1")), (QStringList{QStringLiteral("8410001"), QStringLiteral("8410002")}));
    // The setting was put at 1 and the window has family 2 chosen; still reading 1 shows that
    // settings are written only once the save has succeeded.
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaFamiliaArticulos")), QStringLiteral("1"));
    // What was typed stays, still to be saved.
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(v.textoCampo(1), QStringLiteral("Otro nombre"));
    EXPECT_EQ(v.gridBarras->rowCount(), 3);
}

TEST_F(Articulos, ABarCodeLoadThatFailedBlocksTheSaveSoNoCodesAreMixed)
{
    // With the page open, moving to another article loads its codes. If that load fails, the grid
    // cannot be trusted to hold B2's lines, and a save could put A1's codes under B2.
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.tabFichero->setCurrentIndex(2);
    ASSERT_EQ(v.gridBarras->rowCount(), 2);
    // Dropping the table is what makes the next load fail, after A1's lines are already in the
    // grid.
    empresa->bd().DeleteTableDef(kTablaBarras);
    dialogos().responder(Respuesta::Aceptar); // the load's error
    v.IrRegistroSiguiente();
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("B2"));
    v.bdCampo[1]->setText(QStringLiteral("Champú suave"));
    dialogos().responder(Respuesta::Aceptar); // the refusal
    EXPECT_FALSE(v.ComprobarGuardarArticulo());
    // One dialog for the failed load and one for the refusal. The text of the second tells a
    // refusal made in advance from an error while writing, which would also have left the row
    // unchanged.
    ASSERT_EQ(dialogos().textos().size(), 2);
    // Refused before anything is written, not by a failing write.
    EXPECT_TRUE(dialogos().textos()[1].contains(QStringLiteral("no se guarda")));
    EXPECT_EQ(columna(QStringLiteral("B2"), QStringLiteral("Descripcion")).toString(), QString::fromUtf8("Champú"));
    EXPECT_TRUE(v.Modificado());
}

TEST_F(Articulos, TheCellEditorTakesWhatEachColumnStores)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.show();
    v.tabFichero->setCurrentIndex(2);
    // The widths of the widened table, for code, description and notes. The editor is expected to
    // apply them even though the table of this fixture is still narrower.
    const int limites[] = {25, 60, 40};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        v.gridBarras->setCurrentCell(0, c);
        // editItem needs an item, and a cell without text may have none, so an empty one is
        // created first. The grid owns it from then on.
        v.gridBarras->editItem(v.gridBarras->item(0, c) ? v.gridBarras->item(0, c) : [&] {
            v.gridBarras->setItem(0, c, new QTableWidgetItem);
            return v.gridBarras->item(0, c);
        }());
        auto* editor = v.gridBarras->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), limites[c]);
        v.gridBarras->setCurrentCell(1, c); // commits and closes the editor
        // A closed editor is deleted later, through the event loop. Without this, findChild in the
        // next round could return the editor of the column before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cell editor of the bar codes: Enter writes and moves along the line,
// from the notes on to "Nueva"; Escape keeps the cell; Up and Down write and
// move one line, never past the first or the last.
TEST_F(Articulos, TheBarCodeEditorKeysWriteAndMoveAlongTheGrid)
{
    // Each case opens the cell at fila, col, types escrito and presses tecla. The value in celda
    // is that of the edited cell, not of the one moved to; the Escape case expects the stored code
    // back although 999 was typed.
    const struct {
        const char* nombre;
        int fila, col;
        Qt::Key tecla;
        const char* escrito;
        int filaDespues, colDespues;
        const char* celda; // the edited cell afterwards
        bool focoEnNueva;
    } casos[] = {
        {"Enter on the code moves to the description", 0, 0, Qt::Key_Return, "999", 0, 1, "999", false},
        {"Enter on the description moves to the notes", 1, 1, Qt::Key_Enter, "Caja", 1, 2, "Caja", false},
        {"Enter on the notes goes to Nueva", 0, 2, Qt::Key_Return, "nota", 0, 2, "nota", true},
        {"Escape keeps the cell", 0, 0, Qt::Key_Escape, "999", 0, 0, "8410001", false},
        {"Down writes and moves down", 0, 0, Qt::Key_Down, "999", 1, 0, "999", false},
        {"Down on the last line adds none", 1, 0, Qt::Key_Down, "777", 1, 0, "777", false},
        {"Up writes and moves up", 1, 0, Qt::Key_Up, "777", 0, 0, "777", false},
        {"Up on the first line stays", 0, 1, Qt::Key_Up, "Pack", 0, 1, "Pack", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmArticulos& v = abrir(QStringLiteral("A1"));
        v.show();
        // Focus checks need an active window, and a window shown by a test is not made active by
        // itself.
        QApplication::setActiveWindow(&v);
        v.tabFichero->setCurrentIndex(2);
        QApplication::processEvents();
        ASSERT_EQ(v.gridBarras->rowCount(), 2);
        v.gridBarras->setFocus();
        v.gridBarras->setCurrentCell(c.fila, c.col);
        ASSERT_EQ(QApplication::focusWidget(), v.gridBarras);
        // The first Return goes to the grid and opens the editor, which takes the focus; the key
        // under test must go to that editor, found through the focus, and not to the grid.
        QTest::keyClick(v.gridBarras, Qt::Key_Return); // opens the editor on the cell
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(v.gridBarras->isAncestorOf(editor));
        editor->setText(QString::fromUtf8(c.escrito));
        QTest::keyClick(editor, c.tecla);
        QApplication::processEvents();
        const QTableWidgetItem* item = v.gridBarras->item(c.fila, c.col);
        EXPECT_EQ(item ? item->text() : QString(), QString::fromUtf8(c.celda));
        EXPECT_EQ(v.gridBarras->currentRow(), c.filaDespues);
        EXPECT_EQ(v.gridBarras->currentColumn(), c.colDespues);
        EXPECT_EQ(v.gridBarras->rowCount(), 2);
        // The two branches are cast because button and grid are different pointer types with no
        // common one for the conditional.
        EXPECT_EQ(QApplication::focusWidget(), c.focoEnNueva ? static_cast<QWidget*>(v.btnBarraNueva)
                                                             : static_cast<QWidget*>(v.gridBarras));
        // Drops what was typed without saving, so the next case loads the stored codes again. The
        // Escape case relies on it: the first case had already put 999 in the same cell.
        ventana.reset();
    }
}

TEST_F(Articulos, NeverOpeningTheBarCodePageKeepsTheStoredCodes)
{
    // The page of the codes is not opened, so the grid was not loaded. The save has to tell that
    // apart from a grid the user emptied, or it would delete both codes.
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.bdCampo[kCampoPVP1]->setText(QStringLiteral("9"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(codigosDe(QStringLiteral("A1")), (QStringList{QStringLiteral("8410001"), QStringLiteral("8410002")}));
}

TEST_F(Articulos, DeleteTakesTheArticleItsComponentsAndItsCodesInOneGo)
{
    // Three lines naming the same component: the question counts lines, so it says 3 and not 1.
    for (int l = 1; l <= 3; ++l)
        empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), QStringLiteral("A1")},
                                             {QStringLiteral("Linea"), l},
                                             {QStringLiteral("Referencia"), QStringLiteral("C3")}});
    // A1 is itself a component of B2: that line stays with B2.
    empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), QStringLiteral("B2")},
                                         {QStringLiteral("Linea"), 1},
                                         {QStringLiteral("Referencia"), QStringLiteral("A1")}});
    frmArticulos& v = abrir(QStringLiteral("A1"));
    // The answers follow the order of the questions: the plain confirmation, then the articles
    // that A1 is part of, then its own components. A question skipped or added would shift them,
    // and the count of three would fail.
    dialogos().responder(Respuesta::Si); // confirmation
    dialogos().responder(Respuesta::Si); // component of B2
    dialogos().responder(Respuesta::Si); // composite of three
    v.EliminarArticulo();
    const QStringList preguntas = dialogos().textos();
    ASSERT_EQ(preguntas.size(), 3);
    // Compared whole, line breaks included; a changed wording or separator breaks it.
    EXPECT_EQ(preguntas[1], QString::fromUtf8("Este artículo forma parte en la composición de los siguientes artículos "
                                              "compuestos:\rB2 - Champú\r\r¿Realmente confirma la eliminación de este "
                                              "artículo?\r"));
    EXPECT_EQ(preguntas[2], QString::fromUtf8("Este artículo es compuesto y lo forman 3 artículo(s) componente(s)\r"
                                              "¿Realmente confirma la eliminación de este artículo?\r"));
    EXPECT_FALSE(columna(QStringLiteral("A1"), QStringLiteral("Referencia")).isValid());
    EXPECT_TRUE(codigosDe(QStringLiteral("A1")).isEmpty());
    // A1's own lines are found by Articulo. The line of B2 names A1 under Referencia and has to
    // survive, which a delete matching either column would not respect.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Articulo], [Referencia] FROM [Articulos Compuestos]")),
              QStringList{QStringLiteral("B2|A1")});
}

TEST_F(Articulos, ANoToTheComponentQuestionKeepsTheArticleWhateverFollows)
{
    // A1 is both composite and component, so all three questions would be due. The No comes at the
    // second, and the third must not be put, since a Yes there could not make up for it.
    empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), QStringLiteral("A1")},
                                         {QStringLiteral("Linea"), 1},
                                         {QStringLiteral("Referencia"), QStringLiteral("C3")}});
    empresa->insertar(kTablaCompuestos, {{QStringLiteral("Articulo"), QStringLiteral("B2")},
                                         {QStringLiteral("Linea"), 1},
                                         {QStringLiteral("Referencia"), QStringLiteral("A1")}});
    frmArticulos& v = abrir(QStringLiteral("A1"));
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::No);
    v.EliminarArticulo();
    EXPECT_EQ(dialogos().textos().size(), 2); // the composite question is not asked
    EXPECT_TRUE(columna(QStringLiteral("A1"), QStringLiteral("Referencia")).isValid());
    EXPECT_EQ(codigosDe(QStringLiteral("A1")).size(), 2);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Articulo] FROM [Articulos Compuestos] ORDER BY 1")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
}

TEST_F(Articulos, DeletingAnArticleThatDocumentsCarryWarnsWithTheirCount)
{
    // One line in each of two tickets, so the warning counts 2.
    for (int n : {1, 2})
        empresa->insertar(QStringLiteral("Lineas Tickets de Venta"),
                          {{QStringLiteral("Numero"), n}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Articulo"), QStringLiteral("A1")}});
    frmArticulos& v = abrir(QStringLiteral("A1"));
    // The warning is part of the first question, so one No ends the matter with a single dialog;
    // endsWith leaves the question's opening free.
    dialogos().responder(Respuesta::No);
    v.EliminarArticulo();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].endsWith(
        QString::fromUtf8("2 línea(s) de documentos llevan este artículo; seguirán guardadas y contando en sus cifras.")));
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [Lineas Tickets de Venta]")), QStringList{QStringLiteral("2")});
}

TEST_F(Articulos, EachMissingRightLeavesTheDatabaseUnchanged)
{
    // Pairs an action with the right it needs. Adding and duplicating share C42, since both create
    // an article.
    const struct {
        const char* nombre;
        QString derechoQueFalta;
        std::function<void(frmArticulos&)> orden;
    } casos[] = {
        {"add", QStringLiteral("C42"), [](frmArticulos& v) { v.NuevoArticulo(); }},
        {"duplicate", QStringLiteral("C42"), [](frmArticulos& v) { v.PedirReferenciaNueva(); }},
        {"modify", QStringLiteral("C43"),
         [](frmArticulos& v) {
             v.bdCampo[1]->setText(QStringLiteral("Cambiado"));
             v.ComprobarGuardarArticulo();
         }},
        {"delete", QStringLiteral("C44"), [](frmArticulos& v) { v.EliminarArticulo(); }},
    };
    // Reference and description together are enough to show an added, removed or renamed article.
    const QString consulta = QStringLiteral("SELECT [Referencia], [Descripcion] FROM [Articulos] ORDER BY 1");
    const QStringList antes = filas(consulta);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The user keeps the other two rights, so the refusal can only come from the one taken
        // away.
        QStringList derechos{QStringLiteral("C42"), QStringLiteral("C43"), QStringLiteral("C44")};
        derechos.removeAll(c.derechoQueFalta);
        // A user of its own for each case, such as "sin_add", so that no case meets the rights of
        // another.
        const QString usuario = QStringLiteral("sin_") + QString::fromUtf8(c.nombre);
        empresa->usuario(usuario, QString(), derechos);
        UsuarioActual = usuario;
        frmArticulos& v = abrir(QStringLiteral("A1"));
        dialogos().responder(Respuesta::Aceptar);
        c.orden(v);
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos()[0].contains(QString::fromUtf8("no tiene acceso")));
        EXPECT_EQ(filas(consulta), antes);
        EXPECT_EQ(codigosDe(QStringLiteral("A1")).size(), 2);
        // The record of dialogs builds up across rounds, and the check for exactly one message
        // needs it empty.
        dialogos().reiniciar();
        // The refused change is still in the fields of the window; it is cancelled before the
        // window goes.
        if (v.Modificado()) {
            v.CancelarArticulo();
        }
        ventana.reset();
    }
}

TEST_F(Articulos, DuplicateKeepsTheWhole25CharacterReferenceWithItsCodes)
{
    // The copied codes carry the new reference, whose 25 characters would not fit the fixture's
    // column of 13.
    AmpliarBarrasArticulos(empresa->bd());
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.tabFichero->setCurrentIndex(2);
    // 28 characters typed: the first 25 are expected to stay and "XYZ" to be cut off, in the
    // article and in its codes alike.
    dialogos().responderTexto(kRefLarga + QStringLiteral("XYZ"));
    v.PedirReferenciaNueva();
    EXPECT_EQ(v.textoCampo(0), kRefLarga);
    EXPECT_EQ(columna(kRefLarga, QStringLiteral("Descripcion")).toString(), QStringLiteral("Tinte rubio"));
    EXPECT_EQ(codigosDe(kRefLarga), (QStringList{QStringLiteral("8410001"), QStringLiteral("8410002")}));
    EXPECT_EQ(codigosDe(QStringLiteral("A1")).size(), 2);
}

// A reference that exists is refused on save and on duplicate, and both
// offer the table's next code: one more than the last reference when that
// is a number, else the last reference itself.
TEST_F(Articulos, AnExistingReferenceIsRefusedAndTheNextCodeProposed)
{
    // In the first case the last reference is "C3", no number, so it is offered as it stands. In
    // the second, 0000124 + 1 gives 125, without the zeros.
    const struct {
        const char* nombre;
        bool soloNumerados;
        const char* existente;
        const char* propuesta;
    } casos[] = {
        {"last reference is text", false, "B2", "C3"},
        {"last reference is a number with zeros", true, "0000124", "125"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The articles of SetUp would otherwise count as the last reference: "C3" comes after any
        // number in text order.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos]"));
        for (const char* ref : {"A1", "B2", "C3"})
            if (!c.soloNumerados)
                articulo(QString::fromLatin1(ref), QStringLiteral("Artículo"));
        if (c.soloNumerados) {
            articulo(QStringLiteral("0000009"), QStringLiteral("Nueve"));
            articulo(QStringLiteral("0000124"), QStringLiteral("Ciento veinticuatro"));
        }
        const QString existente = QString::fromLatin1(c.existente);
        frmArticulos& v = abrir(existente);

        v.NuevoArticulo();
        ASSERT_TRUE(v.EnAlta());
        v.bdCampo[0]->setText(existente);
        v.bdCampo[1]->setText(QStringLiteral("Laca"));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v.ComprobarGuardarArticulo());
        // The last dialog is checked because this test does not clear the record between rounds.
        EXPECT_EQ(dialogos().preguntas().back().texto, QStringLiteral("Este código ya existe."));
        EXPECT_EQ(v.textoCampo(0), QString::fromLatin1(c.propuesta));
        EXPECT_TRUE(v.EnAlta());
        // The refused article must not have been stored, and the window must still be adding it
        // with the proposed code in place.
        EXPECT_EQ(filas(QStringLiteral("SELECT [Referencia] FROM [Articulos] WHERE [Descripcion]='Laca'")), QStringList());
        v.CancelarArticulo();

        // Cancelling goes back to the article shown before the add, which is the one the duplicate
        // below starts from.
        ASSERT_EQ(v.textoCampo(0), existente);
        // A text for the input box and then an acceptance for the refusal that follows it.
        dialogos().responderTexto(existente);
        dialogos().responder(Respuesta::Aceptar);
        v.PedirReferenciaNueva();
        const std::vector<PeticionDialogo>& p = dialogos().preguntas();
        ASSERT_GE(p.size(), 2u);
        // Counted from the end, since earlier dialogs are still in the record: the input box is
        // the last but one and the refusal the last.
        EXPECT_EQ(p[p.size() - 2].texto, QStringLiteral("Introduzca la referencia del nuevo articulo "));
        EXPECT_EQ(p[p.size() - 2].valorInicial, QString::fromLatin1(c.propuesta));
        EXPECT_EQ(p.back().texto, QString::fromUtf8("Ya existe un articulo con ese código."));
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM [Articulos]")).front(),
                  QString::number(c.soloNumerados ? 2 : 3));
        ventana.reset();
    }
}

// The tax type's code box shows the code the prices are worked from and its
// name beside it; an article whose tax type no longer exists shows the
// missing mark and is not saved until a tax type of the list is chosen.
TEST_F(Articulos, TheTaxTypeCodeShowsItsNameAndAnUnknownOneIsRefused)
{
    empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                      {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Reducido")},
                       {QStringLiteral("IVA"), 10}});
    // Tax type 7 has no row, unlike 1 and 2; articulo keeps the value because it is passed in mas.
    articulo(QStringLiteral("D4"), QStringLiteral("Laca"), {{QStringLiteral("Tipo Impuesto"), 7}});
    frmArticulos& v = abrir(QStringLiteral("B2"));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("1"));
    EXPECT_EQ(v.etiNombre3->text(), QStringLiteral("General"));
    EXPECT_TRUE(v.bdCampo[3]->isReadOnly());
    v.comTipoImpuesto->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt keeps for a choice made by
    // the user, so it is emitted by hand.
    emit v.comTipoImpuesto->activated(1); // chosen by the user
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("2"));
    EXPECT_EQ(v.etiNombre3->text(), QStringLiteral("Reducido"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(columna(QStringLiteral("B2"), QStringLiteral("Tipo Impuesto")).toInt(), 2);

    ASSERT_TRUE(v.buscarYMostrar(QStringLiteral("D4")));
    EXPECT_EQ(v.textoCampo(3), QStringLiteral("7"));
    // The code stays visible while the name gives way to the mark, so the user can see which tax
    // type is missing.
    EXPECT_EQ(v.etiNombre3->text(), kNoExiste);
    v.bdCampo[1]->setText(QStringLiteral("Laca fuerte"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(dialogos().preguntas().back().texto,
              QStringLiteral("El tipo de impuesto 7 no existe. Elija un tipo de impuesto de la lista."));
    EXPECT_EQ(columna(QStringLiteral("D4"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Laca"));
    // The refused save must leave the row as it was, the unknown code included, and keep the typed
    // description pending in the window.
    EXPECT_EQ(columna(QStringLiteral("D4"), QStringLiteral("Tipo Impuesto")).toInt(), 7);
    EXPECT_TRUE(v.Modificado());
}

// Enter in the days of warranty, the last field, offers to save an article
// being added or changed and goes no further; an unchanged one is not asked.
TEST_F(Articulos, EnterInTheLastFieldOffersToSaveAndStaysThere)
{
    const QString pregunta = QString::fromUtf8("¿Guardar los datos del articulo actual?");
    // The list in preguntas is the whole set of dialogs expected, empty for the unchanged article;
    // guardada is the description the row must hold afterwards.
    const struct {
        const char* nombre;
        bool modificar;
        Respuesta respuesta; // when asked
        QStringList preguntas;
        const char* guardada;
        int pagina;
    } casos[] = {
        {"changed, Yes saves and turns to the first page", true, Respuesta::Si, {pregunta}, "Tinte caoba", 0},
        {"changed, No keeps it unsaved", true, Respuesta::No, {pregunta}, "Tinte rubio", 1},
        {"unchanged asks nothing", false, Respuesta::Si, {}, "Tinte rubio", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // The case answered with Yes stores "Tinte caoba", so the row is put back before each
        // round.
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Descripcion]='Tinte rubio' WHERE [Referencia]='A1'"));
        frmArticulos& v = abrir(QStringLiteral("A1"));
        v.show();
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
        if (c.modificar)
            v.bdCampo[1]->setText(QStringLiteral("Tinte caoba"));
        v.tabFichero->setCurrentIndex(1);
        // Field 35, the days of warranty, is on the page at index 1, which therefore has to be
        // showing before it can take the focus.
        v.bdCampo[35]->setFocus();
        if (!c.preguntas.isEmpty())
            dialogos().responder(c.respuesta);
        QTest::keyClick(v.bdCampo[35], Qt::Key_Return);
        EXPECT_EQ(dialogos().textos(), c.preguntas);
        EXPECT_EQ(columna(QStringLiteral("A1"), QStringLiteral("Descripcion")).toString(), QString::fromUtf8(c.guardada));
        EXPECT_EQ(v.tabFichero->currentIndex(), c.pagina);
        // Focus is checked where the page stays the same; after a Yes the window is back on page 0
        // and the field is no longer in view.
        if (c.pagina == 1) {
            EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[35]);
        }
        ventana.reset();
    }
}

TEST_F(Articulos, F10OpensTheNotesOfTheShownArticle)
{
    frmArticulos& v = abrir(QStringLiteral("B2"));
    v.show();
    QApplication::setActiveWindow(&v);
    v.bdCampo[1]->setFocus();
    QString fichero, codigo;
    // The dialog is modal and keyClick does not return while it is open. The timer is set
    // beforehand and fires inside the dialog's own event loop, where it reads the two fields and
    // closes it. If the notes do not open, both strings stay empty and the checks fail.
    QTimer::singleShot(0, [&] {
        if (auto* d = dynamic_cast<frmAnotaciones*>(QApplication::activeModalWidget())) {
            fichero = d->fichero;
            codigo = d->codigo;
            d->reject();
        }
    });
    QTest::keyClick(v.bdCampo[1], Qt::Key_F10);
    EXPECT_EQ(fichero, QStringLiteral("Articulos"));
    EXPECT_EQ(codigo, QStringLiteral("B2"));
}

TEST_F(Articulos, ARefusedQuickAddStaysOnTheArticleShownBefore)
{
    // This user may change articles but not add them, so the quick add is refused for lack of C42.
    empresa->usuario(QStringLiteral("sinAlta"), QString(), {QStringLiteral("C43")});
    UsuarioActual = QStringLiteral("sinAlta");
    frmArticulos& v = abrir(QStringLiteral("B2"));
    // The quick add is left in a field and taken up by activar, as when another window brings this
    // one forward.
    v.AltaRapida = QStringLiteral("NUEVO");
    dialogos().responder(Respuesta::Aceptar);
    v.activar();
    EXPECT_FALSE(v.EnAlta());
    // The refusal must not leave the window on empty fields or with "NUEVO" in the reference: B2
    // stays, with its description.
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("B2"));
    EXPECT_EQ(v.textoCampo(1), QString::fromUtf8("Champú"));
}

TEST_F(Articulos, ANewArticleStartsInNoFamilyWithAProposedReference)
{
    // The family last used is not put on the next article: it starts in
    // none, shown empty, until the user chooses one.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UltimaFamiliaArticulos"), QStringLiteral("2"));
    // A number that is not last: in text order "123" comes before "A1", so it must not lead to a
    // proposal of 124.
    articulo(QStringLiteral("123"), QStringLiteral("Numerado"));
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.NuevoArticulo();
    ASSERT_TRUE(v.EnAlta());
    // The last reference in order is "C3", no number: nothing is proposed.
    EXPECT_EQ(v.textoCampo(0), QString());
    // Index -1 is a combo box with nothing chosen, though the setting names family 2.
    EXPECT_EQ(v.comFamilia->currentIndex(), -1);
    EXPECT_TRUE(v.chkNoAvisar->isChecked());
    v.bdCampo[0]->setText(QStringLiteral("D4"));
    v.bdCampo[1]->setText(QStringLiteral("Laca"));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    // No family is stored as 0, a code that no row of the fixture has.
    EXPECT_EQ(columna(QStringLiteral("D4"), QStringLiteral("Familia")).toInt(), 0);
    v.comFamilia->setCurrentIndex(v.comFamilia->findText(QStringLiteral("2 - Familia 2")));
    ASSERT_TRUE(v.ComprobarGuardarArticulo());
    EXPECT_EQ(columna(QStringLiteral("D4"), QStringLiteral("Familia")).toInt(), 2);
    // The box comes ticked on a new article and goes to the row without the user touching it.
    EXPECT_TRUE(columna(QStringLiteral("D4"), QStringLiteral("No Avisar Stock")).toBool());
}

TEST_F(Articulos, ASearchInDescriptionOrderShowsTheChosenArticle)
{
    // Same description as B2. A window that looked the result up by description could stop at B2;
    // the reference is what tells them apart.
    articulo(QStringLiteral("Z9"), QString::fromUtf8("Champú"));
    // Takes the place of the search window and answers at once that Z9 was chosen.
    RegistrarBuscador([](const PeticionBusqueda&) {
        return ResultadoBusqueda{true, QStringLiteral("Z9"), QString::fromUtf8("Champú")};
    });
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.OrdenarPorDescripcion();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("C3")); // "Acondicionador" comes first
    v.BuscarArticulo();
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("Z9"));
    // By description the order ends with Champú (B2 and Z9) and then Tinte rubio. From Z9 the next
    // is A1; by reference nothing would follow Z9.
    v.IrRegistroSiguiente(); // still walking by description
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("A1"));
}

TEST_F(Articulos, CodigoBusquedaFindsTheReferenceInEitherOrder)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.OrdenarPorDescripcion();
    // Holds a reference, while the window is ordered by description; activar has to search by
    // reference all the same, or "B2" would match nothing.
    v.CodigoBusqueda = QStringLiteral("B2");
    v.activar();
    EXPECT_EQ(v.textoCampo(1), QString::fromUtf8("Champú"));
}

TEST_F(Articulos, TheBarCodesLeaveAsASpreadsheetAndAWordTableThatReadBack)
{
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.tabFichero->setCurrentIndex(2);
    // Put in the grid and not saved, so finding it in the files shows that the export takes what
    // is on screen. The & and < > have to be escaped in the XML of both formats.
    v.gridBarras->setItem(1, 1, new QTableWidgetItem(QStringLiteral("Caja & <grande>")));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("barras.xlsx"));
    ASSERT_TRUE(v.ExportarBarrasExcel(xlsx));
    const QString hoja = QString::fromUtf8(zip::LeerEntradaZip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // A spreadsheet keeps its texts apart from the sheet, which refers to them by number; hence
    // rows are counted in one part and words looked for in the other.
    const QString textos = QString::fromUtf8(zip::LeerEntradaZip(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    // A heading and two codes make 3 rows; in the Word table below, 3 rows of 3 columns make 9
    // cells.
    EXPECT_EQ(hoja.count(QStringLiteral("<row ")), 3);
    for (const char* t : {"Código Barras", "Descripcion", "Notas", "8410001", "8410002", "Caja &amp; &lt;grande&gt;"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;

    const QString docx = dir.filePath(QStringLiteral("barras.docx"));
    ASSERT_TRUE(v.ExportarBarrasWord(docx));
    const QString doc = QString::fromUtf8(zip::LeerEntradaZip(docx, QStringLiteral("word/document.xml")));
    EXPECT_EQ(doc.count(QStringLiteral("<w:tr>")), 3);
    EXPECT_EQ(doc.count(QStringLiteral("<w:tc>")), 9);
    EXPECT_TRUE(doc.contains(QString::fromUtf8(">Código Barras<")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">Caja &amp; &lt;grande&gt;<")));
}

// Each export of the bar codes tells the user where it wrote its file before
// the file is opened, so the path is known even without a program for it.
TEST_F(Articulos, EachBarCodeExportSaysWhereItWroteBeforeOpeningTheFile)
{
    const struct {
        const char* accion;
        const char* fichero;
    } casos[] = {{"excel", "barras_A1.xlsx"}, {"word", "barras_A1.docx"}};
    QStringList abiertos;
    // Stands in for opening the file and notes how many dialogs had been shown by then. "tras 1
    // mensajes" proves that the message came first; "tras 0" would mean the file was opened before
    // it.
    FijarEjecutarShell([&](const QString& destino, const QString&) {
        abiertos << QStringLiteral("%1 tras %2 mensajes").arg(destino).arg(dialogos().textos().size());
        return true;
    });
    frmArticulos& v = abrir(QStringLiteral("A1"));
    v.tabFichero->setCurrentIndex(2);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        abiertos.clear();
        dialogos().reiniciar();
        const QString ruta = empresa->ruta(QString::fromUtf8(c.fichero));
        // The buttons are found by object name, "excel" and "word", so renaming the actions breaks
        // this lookup.
        QAction* accion = v.toolBarras->findChild<QAction*>(QString::fromUtf8(c.accion));
        ASSERT_NE(accion, nullptr);
        dialogos().responder(Respuesta::Aceptar);
        accion->trigger();
        EXPECT_EQ(dialogos().textos(), QStringList{"Se ha guardado el listado en el archivo:\n" + ruta})
            << dialogos().textos().join('|').toStdString();
        EXPECT_EQ(abiertos, QStringList{ruta + " tras 1 mensajes"}) << abiertos.join('|').toStdString();
        EXPECT_TRUE(QFileInfo(ruta).size() > 0);
    }
    // Removes the replacement, which refers to local variables of this test and must not outlive
    // them.
    FijarEjecutarShell({});
}

TEST(ReglasArticulos, ProposedReferences)
{
    // Short numbers are filled with zeros to seven digits, 124 becoming 0000124, while one of five
    // digits stays as it is. What is not a number gives an empty proposal, which leaves the
    // reference for the user to type.
    const struct {
        const char* caso;
        QString siguiente, esperado;
    } casos[] = {
        {"empty table", QStringLiteral("1"), QStringLiteral("0000001")},
        {"short number", QStringLiteral("124"), QStringLiteral("0000124")},
        {"five digits", QStringLiteral("12346"), QStringLiteral("12346")},
        {"not a number", QStringLiteral("ABC"), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ReferenciaPropuesta(c.siguiente), c.esperado) << c.caso;
}

TEST(ReglasArticulos, FileNamesFromAReference)
{
    // The picture's name drops the separators and the leading dots, so "../../x" ends as "x"; the
    // spreadsheet's turns separators into "_" and keeps the dots. "A/1" and "A1" therefore share a
    // picture but not a spreadsheet.
    const struct {
        const char* caso;
        QString referencia, imagen, excel;
    } casos[] = {
        {"plain", QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("/d/barras_A1.xlsx")},
        {"slash", QStringLiteral("A/1"), QStringLiteral("A1"), QStringLiteral("/d/barras_A_1.xlsx")},
        {"climbing", QStringLiteral("../../x"), QStringLiteral("x"), QStringLiteral("/d/barras_.._.._x.xlsx")},
        {"backslash", QStringLiteral("a\\b:c"), QStringLiteral("abc"), QStringLiteral("/d/barras_a_b_c.xlsx")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NombreImagenArticulo(c.referencia), c.imagen) << c.caso;
        EXPECT_EQ(FicheroBarrasExcel(QStringLiteral("/d"), c.referencia), c.excel) << c.caso;
    }
}

TEST_F(Articulos, TheUpgradeWidensTheCodesAndPutsTheDescriptionIndexSecond)
{
    dao::Database& bd = empresa->bd();
    // A company made before the index by description.
    bd.Execute(QStringLiteral("DROP INDEX [ART_DES] ON [Articulos]"));
    // Starts from the fixture's narrow table with two codes in it, so the widening has to carry
    // rows over and not just create an empty table.
    AmpliarBarrasArticulos(bd);
    const dao::TableDef barras = bd.TableDefinition(kTablaBarras);
    EXPECT_EQ(barras.campo(QStringLiteral("Articulo"))->Size, 25);
    EXPECT_EQ(barras.campo(QStringLiteral("Codigo Barras"))->Size, 25);
    EXPECT_EQ(barras.campo(QStringLiteral("Descripcion"))->Size, 60);
    EXPECT_EQ(codigosDe(QStringLiteral("A1")).size(), 2);
    const dao::TableDef art = bd.TableDefinition(kTablaArticulos);
    ASSERT_GE(art.Indexes.size(), 3u);
    // Position matters and not just presence: setIndex picks an index by its number, so code
    // asking for number 1 would walk in another order if this one were added at the end.
    EXPECT_EQ(art.Indexes[1].Fields, QStringList{QStringLiteral("Descripcion")});
    // Placing the new index second must not lose the ones that were there.
    EXPECT_TRUE(std::any_of(art.Indexes.begin(), art.Indexes.end(),
                            [](const dao::Index& i) { return i.Name == QLatin1String("ART_ZRPRO"); }));
}

} // namespace
