// The families window offscreen through its commands: a new family takes
// the look of the one shown before, a missing right writes nothing,
// deleting a family in use says how many records use it, the articles tab
// opens the article asked for, the button picture is filed from the chosen
// file at 150 × 150, a cancelled colour dialog changes nothing, and the
// history tabs show the family's figures with the notes always in them.

#include "ApoyoFamilias.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "masters/ventanas/frmFamilias.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace brv;

namespace {

QString CeldaFam(const QTableView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString();
}

// The tests take these away to see what each one guards: C42 adding and duplicating, C43 saving a
// change, C44 deleting.
const QStringList kTodosDerechosFam{QStringLiteral("C41"), QStringLiteral("C42"), QStringLiteral("C43"),
                                    QStringLiteral("C44")};

class VentanaFamilias : public pruebas::ConFamilias {
protected:
    void SetUp() override
    {
        ConFamilias::SetUp();
        CodigoEmpresa = QStringLiteral("01");
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), kTodosDerechosFam);
        UsuarioActual = QStringLiteral("ana");
        RegistrarVentana(QStringLiteral("frmArticulos"),
                         [this](const AperturaVentana& a) { abiertos << a.CodigoBusqueda; });
    }
    void TearDown() override
    {
        v.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        ConFamilias::TearDown();
    }
    frmFamilias& abrir(const QString& codigo = QString())
    {
        // The new window is built before the one it replaces is destroyed. Tests that need the old
        // one gone first call v.reset() themselves.
        v = std::make_unique<frmFamilias>();
        if (!codigo.isEmpty())
            EXPECT_TRUE(v->buscarYMostrar(codigo));
        return *v;
    }
    // Every family as "code|name|...", in code order.
    QStringList familias(const QStringList& columnas = {QStringLiteral("Codigo"), QStringLiteral("Nombre")})
    {
        QStringList cols;
        // The brackets allow column names with spaces, such as "Color Texto" and "Archivo Imagen".
        for (const QString& c : columnas)
            cols << QLatin1Char('[') + c + QLatin1Char(']');
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT %1 FROM [Familias] ORDER BY [Codigo]").arg(cols.join(',')), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Within the loop this name hides the window member; here it holds the texts of one
            // row. True and false come out as "true" and "false", and an empty column leaves
            // nothing after its bar, as in "5|".
            QStringList v;
            for (int i = 0; i < columnas.size(); ++i)
                v << rs.value(i).toString();
            r << v.join('|');
        }
        return r;
    }
    QStringList abiertos;
    std::unique_ptr<frmFamilias> v;
};

TEST_F(VentanaFamilias, ANewFamilyTakesTheLookOfTheOneShownBefore)
{
    // Family 7 has the highest code, so it is the one shown when the window opens without a code.
    // It gets both the settings a new family takes over and the ones it must not, each different
    // from what a plain new record would hold.
    empresa->bd().Execute(QStringLiteral("UPDATE [Familias] SET [Negrita]=True, [Color Texto]=255, [Combinados]=True, "
                                         "[Sumar Importes]=True, [Tamaño]=14, [No Mostrar en Tickets]=True, "
                                         "[Descripcion Centrada]=True WHERE [Codigo]=7"));
    frmFamilias& f = abrir();
    // It opens on the highest code, its row chosen in the list of zero-padded codes.
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("7"));
    // The families are 0, 5 and 7, so code 5 stands in row 1 and the chosen code 7 in row 2.
    ASSERT_EQ(f.lvLista->model()->rowCount(), 3);
    EXPECT_EQ(CeldaFam(f.lvLista, 1, 0), QStringLiteral("0005"));
    EXPECT_EQ(f.lvLista->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_TRUE(f.chkSumarImportes->isChecked());

    f.nuevo_registro();
    ASSERT_TRUE(f.EnAlta());
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("8"));
    EXPECT_EQ(f.textoCampo(71), QString());
    EXPECT_FALSE(f.chkNoMostrar->isChecked());
    EXPECT_FALSE(f.chkDescripcionCentrada->isChecked());
    f.campo(1)->setText(QStringLiteral("Mechas"));
    ASSERT_TRUE(f.guarda_registro());
    // Bold, text colour, Combinados and Sumar Importes come from family 7. The size goes back to 0
    // instead of 14, and the two display flags to false. The new code is the highest, hence the
    // last row.
    EXPECT_EQ(familias({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Negrita"),
                        QStringLiteral("Color Texto"), QStringLiteral("Combinados"), QStringLiteral("Sumar Importes"),
                        QStringLiteral("Tamaño"), QStringLiteral("No Mostrar en Tickets"),
                        QStringLiteral("Descripcion Centrada")})
                  .last(),
              QStringLiteral("8|Mechas|true|255|true|true|0|false|false"));
    // The list shows the new family right after the save, without opening the window again.
    EXPECT_EQ(CeldaFam(f.lvLista, 3, 0), QStringLiteral("0008"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// On a computer whose font list lacks a family's font (the column's default
// "Arial" on most Linux desktops), showing and saving the family keeps that
// font instead of storing the list's first one; a first family of an empty
// table starts from the default.
TEST_F(VentanaFamilias, AFontThisComputerLacksIsKeptWhenTheFamilyIsSaved)
{
    // The font list is shared by the whole program. A destructor puts it back, so it is also
    // restored when a failed ASSERT leaves the test early.
    struct Fuentes {
        QStringList antes = ListaFuentes;
        ~Fuentes() { ListaFuentes = antes; }
    } guarda;
    ListaFuentes = {QStringLiteral("DejaVu Math TeX Gyre"), QStringLiteral("DejaVu Sans")};
    // Arial and Tahoma are missing from the list. DejaVu Sans is in it but not first, so storing
    // the first entry by mistake would fail in all three cases.
    const std::pair<const char*, const char*> casos[] = {
        {"Arial", "Arial"}, {"Tahoma", "Tahoma"}, {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& [guardada, esperada] : casos) {
        SCOPED_TRACE(guardada);
        empresa->bd().Execute(QStringLiteral("UPDATE [Familias] SET [Fuente]=? WHERE [Codigo]=7"),
                              {QString::fromUtf8(guardada)});
        frmFamilias& f = abrir(QStringLiteral("7"));
        EXPECT_EQ(f.comFuente->currentText(), QString::fromUtf8(esperada));
        f.campo(1)->setText(QStringLiteral("Color"));
        ASSERT_TRUE(f.guarda_registro());
        EXPECT_EQ(familias({QStringLiteral("Codigo"), QStringLiteral("Fuente")}).last(),
                  QStringLiteral("7|") + QString::fromUtf8(esperada));
        // Closing the window before the next UPDATE makes the next case read the font afresh.
        v.reset();
    }

    // With no family left there is no earlier look to take over, so the font can only come from
    // the default.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Familias]"));
    frmFamilias& f = abrir();
    f.nuevo_registro();
    ASSERT_TRUE(f.EnAlta());
    f.campo(1)->setText(QStringLiteral("Peluquería"));
    ASSERT_TRUE(f.guarda_registro());
    EXPECT_EQ(familias({QStringLiteral("Nombre"), QStringLiteral("Fuente")}),
              QStringList{QStringLiteral("Peluquería|Arial")});
}

// Cancel has to stop the move as well as the save: the window stays on family 5 with the typed
// name, still marked modified.
TEST_F(VentanaFamilias, CancelToTheSaveQuestionKeepsTheEdits)
{
    frmFamilias& f = abrir(QStringLiteral("5"));
    f.campo(1)->setText(QStringLiteral("Tintes nuevos"));
    ASSERT_TRUE(f.Modificado());
    dialogos().responder(Respuesta::Cancelar);
    f.IrPrimerRegistro();
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("La familia actual ha sufrido modificaciones. ¿Desea guardar los cambios?")});
    EXPECT_TRUE(f.Modificado());
    EXPECT_EQ(f.textoCampo(1), QStringLiteral("Tintes nuevos"));
    // A later move asks again; Yes stores the edit.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    // Yes saves first and then moves, so the window ends on family 0 and the new name is in the
    // table.
    f.IrPrimerRegistro();
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("0"));
    EXPECT_TRUE(familias().contains(QStringLiteral("5|Tintes nuevos")));
}

TEST_F(VentanaFamilias, EachMissingRightLeavesTheDatabaseUnchanged)
{
    struct Caso {
        const char* nombre;
        const char* falta;
        std::function<void(frmFamilias&)> accion;
    };
    // Each action must be refused with one message that names the user, and must leave the window
    // out of adding mode. Adding and duplicating both depend on C42.
    const Caso casos[] = {
        {"adding without C42", "C42", [](frmFamilias& f) { f.nuevo_registro(); }},
        {"duplicating without C42", "C42", [](frmFamilias& f) { f.duplica_registro(); }},
        {"saving a change without C43", "C43",
         [](frmFamilias& f) {
             // A text and a check box are both changed, so a refused save is seen to write neither
             // kind of field.
             f.campo(1)->setText(QStringLiteral("Otro nombre"));
             f.chkNegrita->setChecked(true);
             f.guarda_registro();
         }},
        {"deleting without C44", "C44", [](frmFamilias& f) { f.elimina_registro(); }},
    };
    const QStringList columnas{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Negrita")};
    const QStringList antes = familias(columnas);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        QStringList derechos = kTodosDerechosFam;
        // Only the one right is taken away, so the refusal cannot come from any other being
        // missing.
        derechos.removeAll(QString::fromLatin1(c.falta));
        // The counter keeps the names apart, as two cases lack the same right: sinC42_1 and
        // sinC42_2, then sinC43_3 and sinC44_4.
        const QString usuario = QStringLiteral("sin%1_%2").arg(QString::fromLatin1(c.falta)).arg(++n);
        empresa->usuario(usuario, QString(), derechos);
        UsuarioActual = usuario;
        frmFamilias& f = abrir(QStringLiteral("5"));
        dialogos().responder(Respuesta::Aceptar);
        c.accion(f);
        EXPECT_EQ(dialogos().textos(),
                  QStringList{QStringLiteral("El usuario actual %1 no tiene acceso a esta opción.").arg(usuario)});
        EXPECT_EQ(familias(columnas), antes);
        EXPECT_FALSE(f.EnAlta());
        // In the saving case this also drops the refused edit, so the next user starts on the
        // stored record.
        v.reset();
    }
}

TEST_F(VentanaFamilias, DeletingAFamilyInUseWarnsWithItsCounts)
{
    struct Caso {
        const char* nombre;
        const char* codigo;
        Respuesta respuesta;
        QStringList avisos; // what the question must say
        bool borrada;
    };
    // The first case counts articles by main family and by further families in separate sentences.
    // The second answers Yes, so it also shows that a confirmed deletion really removes the row.
    const Caso casos[] = {
        {"two articles and one further family, kept", "5", Respuesta::No,
         {QStringLiteral("2 artículo(s) la tienen como familia."),
          QStringLiteral("1 artículo(s) la tienen entre sus familias adicionales.")},
         false},
        {"an unused family goes without a warning", "9", Respuesta::Si, {}, true},
    };
    // Added for this test only, so that no article can be using it.
    pruebas::ConFamilias::Familia(empresa->bd(), 9, QStringLiteral("Vacía"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        frmFamilias& f = abrir(QString::fromLatin1(c.codigo));
        dialogos().responder(c.respuesta);
        f.elimina_registro();
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        const QString pregunta = dialogos().preguntas()[0].texto;
        EXPECT_TRUE(pregunta.startsWith(QStringLiteral("Confirma la eliminación de la familia"))) << pregunta.toStdString();
        for (const QString& aviso : c.avisos)
            EXPECT_TRUE(pregunta.contains(aviso)) << pregunta.toStdString();
        // The words "en uso" must appear exactly when there is something to warn about; an unused
        // family gets the plain question.
        EXPECT_EQ(pregunta.contains(QStringLiteral("en uso")), !c.avisos.isEmpty());
        // The bar belongs to the prefix, so "5|" matches code 5 and not a longer code that begins
        // with 5.
        const QString fila = QString::fromLatin1(c.codigo) + QLatin1Char('|');
        const QStringList despues = familias();
        EXPECT_EQ(std::any_of(despues.begin(), despues.end(), [&](const QString& x) { return x.startsWith(fila); }),
                  !c.borrada);
        v.reset();
    }
    // Family 0 is never deleted; the articles keep their family codes.
    dialogos().reiniciar();
    frmFamilias& f = abrir(QStringLiteral("0"));
    // Accepting closes the notice and is not taken as leave to delete.
    dialogos().responder(Respuesta::Aceptar);
    f.elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Imposible eliminar la familia con este código.")});
    // Families 0, 5 and 7 are left; the added family 9 went in the second case.
    EXPECT_EQ(familias().size(), 3);
}

TEST_F(VentanaFamilias, TheArticlesTabOpensTheArticleAskedFor)
{
    frmFamilias& f = abrir(QStringLiteral("5"));
    f.show();
    // The keys go to the list that has the focus, and a widget gets the focus only in the active
    // window.
    QApplication::setActiveWindow(&f);
    f.tabFichero->setCurrentIndex(1);
    f.lvArticulos->setFocus();
    QTest::keyClick(f.lvArticulos, Qt::Key_F5);
    ASSERT_EQ(f.lvArticulos->model()->rowCount(), 2); // EXTRA has the family only as a further one
    EXPECT_EQ(CeldaFam(f.lvArticulos, 1, 1), QStringLiteral("Artículo TINTE2"));

    // Making row 1 both current and selected lets F6 find the same article whichever of the two it
    // looks at.
    f.lvArticulos->selectionModel()->setCurrentIndex(f.lvArticulos->model()->index(1, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(f.lvArticulos, Qt::Key_F6);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("TINTE2")});
    // A double click lands on a row the view has just selected.
    f.lvArticulos->selectRow(0);
    // The index given lies in column 1, the article's name, yet the code TINTE1 must be opened:
    // the row decides, not the cell under the mouse.
    emit f.lvArticulos->doubleClicked(f.lvArticulos->model()->index(0, 1));
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("TINTE2"), QStringLiteral("TINTE1")}));

    // Without the right to open articles, nothing opens.
    abiertos.clear();
    empresa->usuario(QStringLiteral("sinC41"), QString(), {QStringLiteral("C42")});
    // The user changes while the window stays open, so the refusal below shows that the right is
    // looked up when the command runs and not remembered from the opening.
    UsuarioActual = QStringLiteral("sinC41");
    dialogos().responder(Respuesta::Aceptar);
    f.VerArticuloFamilia();
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("El usuario actual sinC41 no tiene acceso a esta opción.")});

    // Another family empties the tab.
    f.IrRegistroSiguiente();
    EXPECT_EQ(f.lvArticulos->model()->rowCount(), 0);
}

TEST_F(VentanaFamilias, ThePictureIsFiledFromTheChosenFileAt150By150)
{
    // The picture lies in a temporary folder that is deleted with this object, so the family can
    // keep it only through a copy of its own.
    QTemporaryDir fuera;
    const QString origen = fuera.filePath(QStringLiteral("tintes.png"));
    // A picture that is not square shows that the copy takes exactly 150 × 150 and does not keep
    // the proportions of 300 × 200.
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(origen));

    frmFamilias& f = abrir(QStringLiteral("5"));
    dialogos().responder(Respuesta::Aceptar, origen);
    f.btnExaminar_Click();
    // Choosing a file only fills the field and the preview, with the full path and the full size.
    // The copy is made, and the stored name changed, when the record is saved.
    EXPECT_EQ(f.textoCampo(2), origen);
    EXPECT_EQ(f.imagen().size(), QSize(300, 200));
    ASSERT_TRUE(f.Modificado());
    ASSERT_TRUE(f.guarda_registro());
    // The stored name is relative to the data folder. It joins the company code, the family code
    // and the extension of the chosen file: 01, 5 and .png.
    const QString guardado = QStringLiteral("01FAMILIA/5.png");
    EXPECT_TRUE(familias({QStringLiteral("Codigo"), QStringLiteral("Archivo Imagen")})
                    .contains(QStringLiteral("5|") + guardado));
    // A bitmap whatever its name says, decoded at 150 × 150.
    QFile copiaFichero(RutaEnDatos(guardado));
    ASSERT_TRUE(copiaFichero.open(QIODevice::ReadOnly));
    // "BM" are the first two bytes of a bitmap file; a real PNG would begin differently.
    EXPECT_EQ(copiaFichero.read(2), QByteArray("BM"));
    copiaFichero.close();
    QImageReader lector(RutaEnDatos(guardado));
    // The extension says PNG while the content is a bitmap, so the reader is told to ignore the
    // name.
    lector.setDecideFormatFromContent(true);
    const QImage copia = lector.read();
    EXPECT_EQ(copia.size(), QSize(150, 150));
    EXPECT_EQ(copia.pixelColor(75, 75), QColor(Qt::red));

    // A name that reads no picture is refused at the save: the stored copy
    // never comes from what the preview still shows.
    dialogos().reiniciar();
    f.campo(2)->setText(fuera.filePath(QStringLiteral("no-existe.jpg")));
    dialogos().responder(Respuesta::Aceptar);
    // The save fails as a whole: the record stays modified, and the table keeps the name of the
    // copy filed before.
    EXPECT_FALSE(f.guarda_registro());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith(QStringLiteral("No se puede cargar la imagen")));
    EXPECT_TRUE(f.Modificado());
    EXPECT_TRUE(familias({QStringLiteral("Codigo"), QStringLiteral("Archivo Imagen")})
                    .contains(QStringLiteral("5|") + guardado));

    // "Borrar" and a save store no picture; the file stays.
    f.btnBorrar_Click();
    ASSERT_TRUE(f.guarda_registro());
    EXPECT_TRUE(familias({QStringLiteral("Codigo"), QStringLiteral("Archivo Imagen")}).contains(QStringLiteral("5|")));
    EXPECT_TRUE(QFile::exists(RutaEnDatos(guardado)));
}

TEST_F(VentanaFamilias, ACancelledColourDialogChangesNothing)
{
    frmFamilias& f = abrir(QStringLiteral("5"));
    // The number is kept unsigned here but cast to qint32 in the last check, because the column
    // gives it back signed: a colour with its highest bit set would read as negative.
    const std::uint32_t antes = f.colorFondo();
    dialogos().responder(Respuesta::Cancelar);
    f.btnColorFondo_Click();
    EXPECT_FALSE(f.Modificado());
    EXPECT_EQ(f.colorFondo(), antes);

    dialogos().responder(Respuesta::Aceptar, QStringLiteral("#ff0000"));
    f.btnColorTexto_Click();
    // Accepting the dialog marks the record modified, which cancelling it did not; the background
    // colour must still be the former one after the save.
    EXPECT_TRUE(f.Modificado());
    ASSERT_TRUE(f.guarda_registro());
    // Red is stored as the colour number of the buttons: red in the low byte.
    EXPECT_TRUE(familias({QStringLiteral("Codigo"), QStringLiteral("Color Texto"), QStringLiteral("Color Fondo 2")})
                    .contains(QStringLiteral("5|255|%1").arg(qint32(antes))));
}

TEST_F(VentanaFamilias, TheHistoryTabsShowTheFamilysFiguresWithTheNotes)
{
    ModoBActivo = false; // the notes show all the same
    frmFamilias& f = abrir(QStringLiteral("5"));
    PestanasHistorial& h = *f.historial;
    h.CalcularEstadisticas();
    // The balance follows from the rows below it: sales less purchases, with the notes added in
    // the same way, 160,50 − 58,00 + 15,00 − 6,00 = 111,50.
    const std::pair<const char*, const char*> filas[] = {
        {"Saldo Actual", "111,50"},        {"Stock Vendido", "7,00"},          {"Importe Vendido", "160,50"},
        {"Stock Comprado", "14,00"},       {"Importe Comprado", "58,00"},      {"Stock Notas Venta", "1,50"},
        {"Importe Notas Venta", "15,00"},  {"Stock Notas Compra", "3,00"},     {"Importe Notas Compra", "6,00"},
        {"Fecha Ultima Venta", "02-04-2024"}, {"Fecha Ultima Compra", "20-02-2024"}};
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(CeldaFam(h.lvEstadisticas, i, 0), QString::fromUtf8(filas[i].first));
        EXPECT_EQ(CeldaFam(h.lvEstadisticas, i, 1), QString::fromUtf8(filas[i].second));
    }

    h.CalcularAcumulados();
    ASSERT_EQ(h.lvAcumulados->model()->rowCount(), 7); // November to March, "Suma", "Media Mensual"
    ASSERT_EQ(h.lvAcumulados->model()->columnCount(), 9);
    EXPECT_EQ(CeldaFam(h.lvAcumulados, 5, 2), QStringLiteral("50,50"));
    EXPECT_EQ(CeldaFam(h.lvAcumulados, 6, 2), QStringLiteral("10,10")); // 50,50 / 5
    // The notes' sales of the months add up to the same 15,00 as in the statistics.
    EXPECT_EQ(CeldaFam(h.lvAcumulados, 5, 6), QStringLiteral("15,00"));
    EXPECT_EQ(h.comAcumulados1->count(), 4);
    h.comAcumulados1->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the user's choice is completed by hand.
    emit h.comAcumulados1->activated(2);
    // The chart now draws the notes' sales, one value for each month from November to March. The
    // 15 in fourth place is February, and the "Suma" and "Media Mensual" rows are not drawn.
    EXPECT_EQ(h.graAcumulados->valores(), (std::vector<double>{0, 0, 0, 15, 0}));

    // A company file lacking a table: the error names it and no figure shows.
    segundaEmpresa();
    // Now there is a second company whose data can be added and a further one, 03.MDB, that lacks
    // a table.
    empresaSinTabla();
    h.chkIncluir[0]->click();
    dialogos().responder(Respuesta::Aceptar);
    h.CalcularEstadisticas();
    // The statistics filled earlier are cleared too. A total that left out one company would look
    // like a complete one.
    EXPECT_EQ(h.lvEstadisticas->model()->rowCount(), 0);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("03.MDB")));
}

TEST_F(VentanaFamilias, F8OnTheStatisticsPrintsThemUnderTheFamilysTitle)
{
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("salida.pdf"));
    // The list of printers is replaced by one made-up name, so the result does not depend on the
    // printers of the computer that runs the test.
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
    // What the program prints goes into a PDF file, whose text can then be read and searched.
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
    frmFamilias& f = abrir(QStringLiteral("5"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.tabFichero->setCurrentIndex(2);
    f.historial->CalcularEstadisticas();
    // The same key press is used twice, once with the PDF printer and once handed to
    // ImprimirSinImpresora, which runs it with no printer. It sets the focus itself so that it can
    // be repeated.
    const auto f8 = [&] {
        f.historial->lvEstadisticas->setFocus();
        QTest::keyClick(f.historial->lvEstadisticas, Qt::Key_F8);
    };
    f8();
    // The PDF printer is taken away before its file is read, and before the second print, which
    // has to manage without it.
    FijarImpresoraPrograma(nullptr);
    QProcess p;
    // This needs the pdftotext program on the computer. "-layout" keeps the columns of the page
    // and the final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The wait gives false when the program cannot be started or takes longer than 30 seconds, and
    // the test then stops here.
    ASSERT_TRUE(p.waitForFinished(30000));
    // Without any printer the same print goes to a PDF file of the data folder.
    const QString textos[] = {QString::fromUtf8(p.readAllStandardOutput()), pruebas::ImprimirSinImpresora(f8).texto};
    FijarConsultaImpresoras({});
    for (const QString& texto : textos) {
        // Exactly one title and one balance are expected, so a key that printed twice into the
        // same document would fail as well as one that printed nothing.
        EXPECT_EQ(texto.count(QStringLiteral("Estadísticas de la familia : 5 - Tintes")), 1) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("111,50")), 1) << texto.toStdString();
    }
}

TEST_F(VentanaFamilias, AQuickAddStartsOnTheCodeAndItsSaveClosesTheWindow)
{
    frmFamilias& f = abrir();
    // The code must be in place before the window is activated, since activar() is expected to
    // leave it adding that code.
    f.AltaRapida = QStringLiteral("25");
    f.show();
    f.activar();
    ASSERT_TRUE(f.EnAlta());
    EXPECT_EQ(f.textoCampo(0), QStringLiteral("25"));
    // Only the first page can be used during a quick add; the articles and history pages have
    // nothing to show for a family not yet saved.
    for (int pagina : {1, 2, 3})
        EXPECT_FALSE(f.tabFichero->isTabEnabled(pagina)) << pagina;
    f.campo(1)->setText(QStringLiteral("Permanentes"));
    ASSERT_TRUE(f.guarda_registro());
    // The save closes the window but does not destroy it: the fixture still owns it, so `f` can be
    // asked whether it is visible.
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(familias().contains(QStringLiteral("25|Permanentes")));
}

TEST_F(VentanaFamilias, ADuplicateFilesThePictureUnderItsNewCode)
{
    // A picture smaller than the filed size, so that the copy has to be enlarged from 40 × 40 to
    // 150 × 150.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // This one lies in the data folder, and the record names it relative to that folder, unlike
    // the full path that comes from the file dialog.
    ASSERT_TRUE(img.save(RutaEnDatos(QStringLiteral("azul.bmp"))));
    empresa->bd().Execute(QStringLiteral("UPDATE [Familias] SET [Archivo Imagen]=? WHERE [Codigo]=5"),
                          {QStringLiteral("azul.bmp")});
    frmFamilias& f = abrir(QStringLiteral("5"));
    // "12345" keeps its first four digits.
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("12345"));
    f.duplica_registro();
    // The copy does not share "azul.bmp" with family 5: it gets a file named after its own code,
    // so a later change of either family's picture leaves the other alone.
    EXPECT_TRUE(familias({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Archivo Imagen")})
                    .contains(QStringLiteral("1234|Tintes|01FAMILIA/1234.bmp")));
    EXPECT_EQ(QImage(RutaEnDatos(QStringLiteral("01FAMILIA/1234.bmp"))).size(), QSize(150, 150));
}

} // namespace
