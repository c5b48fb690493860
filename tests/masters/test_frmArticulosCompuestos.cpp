// The composite-article window driven through its grid, keys and commands:
// a component looked up by reference (or chosen several at once in the
// search), its quantity asked for, lines inserted and deleted, the lines and
// options stored together, every way out asking while something is unsaved,
// and the total handed to the article window that opened it and to no other.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/RejillaEditable.h"
#include "masters/modArticulosCompuestos.h"
#include "masters/ventanas/frmArticulos.h"
#include "masters/ventanas/frmArticulosCompuestos.h"
#include "ui/frmBuscar.h"
#include "ui/modBuscar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace brv;

namespace {

using Col = frmArticulosCompuestos::Columna;

class ArticulosCompuestosVentana : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        MonedaPrincipal = 2;
        MonedaDual = true;
        NumDecimalesEuros = 2;
        NumDecimalesPesetas = 0;
        CambioMonedaSecundaria = 166.386;
        CodigoEmpresa = QStringLiteral("01");
        empresa->insertar(QStringLiteral("Tipos de Impuestos"), {{QStringLiteral("Codigo"), 1},
                                                                {QStringLiteral("Nombre"), QStringLiteral("General")},
                                                                {QStringLiteral("IVA"), 21}});
        articulo(QStringLiteral("PACK"), QStringLiteral("Pack color"), 0, true);
        articulo(QStringLiteral("TINTE"), QStringLiteral("Tinte"), 3.5, false);
        articulo(QStringLiteral("CHAMPU"), QString::fromUtf8("Champú"), 4, false);
        articulo(QStringLiteral("LACA"), QStringLiteral("Laca"), 2.25, false);
        articulo(QStringLiteral("OTRO-PACK"), QStringLiteral("Otro pack"), 9, true);
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C42"), QStringLiteral("C43"), QStringLiteral("C44")});
        UsuarioActual = QStringLiteral("ana");
        // The window reads whether any composite had lines when it opens.
        ASSERT_EQ(GuardarCompuesto(empresa->bd(), QStringLiteral("OTRO-PACK"),
                                   {{QStringLiteral("LACA"), QStringLiteral("Laca"), 1, 2.25}}, {}),
                  QString());
    }
    void TearDown() override
    {
        ventana.reset();
        articulos.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        SeleccionBusqueda = QStringList{QString()};
        ConEmpresa::TearDown();
    }
    void articulo(const QString& ref, const QString& desc, double pvp1, bool compuesto)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                                        {QStringLiteral("Descripcion"), desc},
                                                        {QStringLiteral("Tipo Impuesto"), 1},
                                                        {QStringLiteral("PVP 1"), pvp1},
                                                        {QStringLiteral("PVP 5"), 99},
                                                        {QStringLiteral("Compuesto"), compuesto}});
    }
    // The article window on PACK, and the composite window opened from it and shown.
    frmArticulosCompuestos& abrir()
    {
        articulos = std::make_unique<frmArticulos>();
        EXPECT_TRUE(articulos->buscarYMostrar(QStringLiteral("PACK")));
        ventana = std::make_unique<frmArticulosCompuestos>(articulos.get());
        ventana->ArticuloPadre = QStringLiteral("PACK");
        ventana->DescripcionPadre = QStringLiteral("Pack color");
        ventana->show();
        return *ventana;
    }
    RejillaEditable& rejilla() { return *ventana->gridArticulos; }
    // Types a text into a cell through its editor and confirms it with Enter.
    void teclear(int fila, int columna, const QString& texto)
    {
        rejilla().setFocus();
        rejilla().setCurrentCell(fila, columna);
        QTest::keyClick(&rejilla(), Qt::Key_Space);
        QLineEdit* ed = rejilla().editor();
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, texto);
        QTest::keyClick(ed, Qt::Key_Return);
    }
    // PACK stored with three components and a text line.
    void guardarCuatroLineas()
    {
        ASSERT_EQ(GuardarCompuesto(empresa->bd(), QStringLiteral("PACK"),
                                   {{QStringLiteral("TINTE"), QStringLiteral("Tinte"), 1, 3.5},
                                    {QStringLiteral("CHAMPU"), QString::fromUtf8("Champú"), 1, 4},
                                    {QStringLiteral("LACA"), QStringLiteral("Laca"), 1, 2.25},
                                    {QString(), QStringLiteral("Texto"), 0, 0}},
                                   {}),
                  QString());
    }
    QString celda(int fila, int columna) { return rejilla().textoCelda(fila, columna); }
    QStringList referencias()
    {
        QStringList r;
        for (int f = 0; f < rejilla().rowCount(); ++f)
            r << celda(f, Col::ColReferencia);
        return r;
    }
    std::vector<std::pair<int, QString>> guardadas()
    {
        std::vector<std::pair<int, QString>> r;
        for (const auto& l : LeerLineasCompuesto(empresa->bd(), QStringLiteral("PACK")))
            r.emplace_back(l.linea, l.datos.referencia.isEmpty() ? l.datos.descripcion : l.datos.referencia);
        return r;
    }
    std::unique_ptr<frmArticulos> articulos;
    std::unique_ptr<frmArticulosCompuestos> ventana;
};

using Lineas = std::vector<std::pair<int, QString>>;

// A reference typed and confirmed brings its description, quantity 1 and its
// first price whatever price level the window shows; the amounts and totals
// follow in both currencies; lines and options are stored together.
TEST_F(ArticulosCompuestosVentana, AComponentTypedIsLookedUpTotalledAndStored)
{
    frmArticulosCompuestos& v = abrir();
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Composición del Artículo PACK - Pack color"));
    EXPECT_EQ(v.etiNombre[0]->text(), QStringLiteral("PACK"));
    ASSERT_EQ(rejilla().rowCount(), 1);
    EXPECT_TRUE(v.etiNombre[7]->text().isEmpty());
    v.comPVP->setCurrentIndex(4); // "PVP 5"
    teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(celda(0, Col::ColDescripcion), QStringLiteral("Tinte"));
    EXPECT_EQ(celda(0, Col::ColCantidad), QStringLiteral("1"));
    EXPECT_EQ(celda(0, Col::ColPrecio), QStringLiteral("3,50"));
    teclear(0, Col::ColCantidad, QStringLiteral("2"));
    EXPECT_EQ(celda(0, Col::ColCantidad), QStringLiteral("2,0000"));
    // 2 × 3,50 = 7,00; 7 × 166,386 = 1.164,702 pesetas, shown without decimals.
    EXPECT_EQ(celda(0, Col::ColImporte), QStringLiteral("7,00"));
    EXPECT_EQ(v.etiNombre[2]->text(), QStringLiteral("2,0000"));
    EXPECT_EQ(v.etiNombre[7]->text(), QStringLiteral("7,00"));
    EXPECT_EQ(v.etiEuro7->text(), QStringLiteral("1.165"));

    // A reference that exists over a line with a quantity keeps the quantity.
    teclear(0, Col::ColReferencia, QStringLiteral("CHAMPU"));
    EXPECT_EQ(celda(0, Col::ColDescripcion), QString::fromUtf8("Champú"));
    EXPECT_EQ(celda(0, Col::ColCantidad), QStringLiteral("2,0000"));
    EXPECT_EQ(celda(0, Col::ColPrecio), QStringLiteral("4,00"));
    EXPECT_EQ(v.etiNombre[7]->text(), QStringLiteral("8,00"));

    // One that does not exist stays typed and leaves the rest of the line.
    teclear(0, Col::ColReferencia, QStringLiteral("NOEXISTE"));
    EXPECT_EQ(celda(0, Col::ColReferencia), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(celda(0, Col::ColDescripcion), QString::fromUtf8("Champú"));
    teclear(0, Col::ColReferencia, QStringLiteral("CHAMPU"));

    v.chkDetalle->setChecked(true);
    v.guarda_registro();
    EXPECT_FALSE(v.Modificado());
    EXPECT_EQ(guardadas(), (Lineas{{1, "CHAMPU"}}));
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), QStringLiteral("PACK")), (OpcionesCompuesto{true, false, false}));
    const auto lineas = LeerLineasCompuesto(empresa->bd(), QStringLiteral("PACK"));
    EXPECT_EQ(lineas.front().datos.cantidad, 2.0);
    EXPECT_EQ(lineas.front().datos.precio, 4.0);
}

// Each read of a typed component made to fail is told with the standard
// error box and the line takes nothing from it: no description, no price of
// 0; nothing is stored. The reads: whether the article exists (its table
// renamed), its price (the column dropped, then added back empty), whether
// it is a composite (the column dropped, last).
TEST_F(ArticulosCompuestosVentana, AComponentThatCannotBeReadIsToldAndTakesNothing)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    struct Caso {
        const char* lectura;
        std::function<void()> romper;
        std::function<void()> reparar;
    };
    const Caso casos[] = {
        {"existence", [&] { pruebas::RenombrarTabla(empresa->bd(), fichero, kTablaArticulos, QStringLiteral("Articulos fuera")); },
         [&] { pruebas::RenombrarTabla(empresa->bd(), fichero, QStringLiteral("Articulos fuera"), kTablaArticulos); }},
        {"price", [this] { empresa->bd().Execute(QStringLiteral("ALTER TABLE [Articulos] DROP COLUMN [PVP 1]")); },
         [this] { empresa->bd().Execute(QStringLiteral("ALTER TABLE [Articulos] ADD COLUMN [PVP 1] DOUBLE")); }},
        {"composite", [this] { empresa->bd().Execute(QStringLiteral("ALTER TABLE [Articulos] DROP COLUMN [Compuesto]")); },
         [] {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lectura);
        abrir();
        ASSERT_TRUE(dialogos().preguntas().empty());
        c.romper();
        dialogos().responder(Respuesta::Aceptar);
        teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
        ASSERT_EQ(dialogos().textos().size(), 1) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
            << dialogos().textos()[0].toStdString();
        for (int columna : {int(Col::ColDescripcion), int(Col::ColCantidad), int(Col::ColPrecio), int(Col::ColImporte)})
            EXPECT_EQ(celda(0, columna), QString()) << columna;
        EXPECT_TRUE(ventana->etiNombre[7]->text().isEmpty());
        c.reparar();
        ventana.reset();
        articulos.reset();
        EXPECT_TRUE(guardadas().empty());
        dialogos().reiniciar();
    }
}

// A composite holds neither itself nor another composite: refused as it is
// typed (the reference cell emptied) and at the save, which stores nothing.
// A composition that cannot be read is told and the window closes: a grid
// shown without its lines would, once saved, delete them.
TEST_F(ArticulosCompuestosVentana, ACompositionThatCannotBeReadClosesTheWindowUntouched)
{
    guardarCuatroLineas();
    const Lineas antes = guardadas();
    frmArticulosCompuestos v(nullptr);
    v.ArticuloPadre = QStringLiteral("PACK");
    v.DescripcionPadre = QStringLiteral("Pack color");
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    pruebas::RenombrarTabla(fichero, kTablaCompuestos, QStringLiteral("Compuestos fuera"));
    dialogos().responder(Respuesta::Aceptar);
    v.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 2000));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
    pruebas::RenombrarTabla(fichero, QStringLiteral("Compuestos fuera"), kTablaCompuestos);
    EXPECT_EQ(guardadas(), antes);
}

TEST_F(ArticulosCompuestosVentana, AComponentThatIsAComposite)
{
    frmArticulosCompuestos& v = abrir();
    for (const char* ref : {"PACK", "OTRO-PACK"}) {
        SCOPED_TRACE(ref);
        dialogos().responder(Respuesta::Aceptar);
        teclear(0, Col::ColReferencia, QString::fromUtf8(ref));
        EXPECT_TRUE(celda(0, Col::ColReferencia).isEmpty());
        EXPECT_TRUE(celda(0, Col::ColDescripcion).isEmpty());
    }
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    // Put in place without the lookup, as a stored line of an older company might be.
    rejilla().fijarTextoCelda(0, Col::ColReferencia, QStringLiteral("OTRO-PACK"));
    rejilla().fijarTextoCelda(0, Col::ColDescripcion, QStringLiteral("Otro pack"));
    v.chkDetalle->setChecked(true);
    dialogos().responder(Respuesta::Aceptar);
    v.guarda_registro();
    EXPECT_TRUE(v.Modificado());
    EXPECT_TRUE(guardadas().empty());
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), QStringLiteral("PACK")), OpcionesCompuesto{});
}

// An empty line in the middle keeps its number free; shown again the lines
// close up. A text-only line is stored with its description.
TEST_F(ArticulosCompuestosVentana, AnEmptyLineLeavesAGapInTheNumbers)
{
    frmArticulosCompuestos& v = abrir();
    teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
    v.nueva_linea();
    teclear(1, Col::ColDescripcion, QStringLiteral("Mano de obra"));
    rejilla().setCurrentCell(0, 0);
    v.nueva_linea(); // empty line 2; "Mano de obra" now on line 3
    ASSERT_EQ(rejilla().rowCount(), 3);
    v.guarda_registro();
    EXPECT_EQ(guardadas(), (Lineas{{1, "TINTE"}, {3, "Mano de obra"}}));
    EXPECT_EQ(referencias(), (QStringList{"TINTE", ""}));
    EXPECT_EQ(celda(1, Col::ColDescripcion), QStringLiteral("Mano de obra"));
}

// Inserting and deleting lines: below the current one, nothing on an empty
// line, the only line emptied, the last one moving the current row up, a
// middle one pulling the rest up. Each change counts as a change.
TEST_F(ArticulosCompuestosVentana, LinesAreInsertedAndDeletedAndCountAsChanges)
{
    guardarCuatroLineas();
    frmArticulosCompuestos& v = abrir();
    ASSERT_EQ(referencias(), (QStringList{"TINTE", "CHAMPU", "LACA", ""}));
    EXPECT_EQ(v.etiNombre[7]->text(), QStringLiteral("9,75"));
    rejilla().setCurrentCell(1, 2);
    v.borra_linea();
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(referencias(), (QStringList{"TINTE", "LACA", ""}));
    EXPECT_EQ(rejilla().currentRow(), 1);
    EXPECT_EQ(rejilla().currentColumn(), 0);
    rejilla().setCurrentCell(2, 0);
    v.borra_linea();
    EXPECT_EQ(referencias(), (QStringList{"TINTE", "LACA"}));
    EXPECT_EQ(rejilla().currentRow(), 1);
    v.cancela_registro();
    EXPECT_FALSE(v.Modificado());
    EXPECT_EQ(referencias(), (QStringList{"TINTE", "CHAMPU", "LACA", ""}));

    // Inserting below line 1, then on that empty line: nothing more.
    rejilla().setCurrentCell(0, 1);
    v.nueva_linea();
    EXPECT_TRUE(v.Modificado());
    EXPECT_EQ(referencias(), (QStringList{"TINTE", "", "CHAMPU", "LACA", ""}));
    EXPECT_EQ(rejilla().currentRow(), 1);
    v.nueva_linea();
    EXPECT_EQ(rejilla().rowCount(), 5);

    // A deletion alone is saved as any other change.
    dialogos().responder(Respuesta::Si);
    v.close();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(guardadas(), (Lineas{{1, "TINTE"}, {3, "CHAMPU"}, {4, "LACA"}, {5, "Texto"}}));

    // The only line deleted is emptied and stays.
    ventana.reset();
    frmArticulosCompuestos& w = abrir();
    while (w.gridArticulos->rowCount() > 1)
        w.borra_linea();
    w.borra_linea();
    EXPECT_EQ(w.gridArticulos->rowCount(), 1);
    EXPECT_TRUE(celda(0, Col::ColReferencia).isEmpty());
    EXPECT_TRUE(celda(0, Col::ColDescripcion).isEmpty());
}

// Every way out with unsaved lines asks: Yes stores and closes, No closes
// and stores nothing, Cancel stays and the next way out asks again.
TEST_F(ArticulosCompuestosVentana, EveryWayOutAsksWhileLinesAreUnsaved)
{
    const struct {
        const char* nombre;
        std::vector<Respuesta> respuestas;
        bool abierta;  // after the first way out
        Lineas quedan; // stored after the last way out
    } casos[] = {
        {"si guarda y cierra", {Respuesta::Si}, false, {{1, "TINTE"}}},
        {"no cierra sin guardar", {Respuesta::No}, false, {}},
        {"cancelar se queda y vuelve a preguntar", {Respuesta::Cancelar, Respuesta::No}, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarCompuesto(empresa->bd(), QStringLiteral("PACK"), {}, {});
        frmArticulosCompuestos& v = abrir();
        teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
        dialogos().reiniciar();
        for (Respuesta r : c.respuestas)
            dialogos().responder(r);
        v.cierra_ventana();
        EXPECT_EQ(v.isVisible(), c.abierta);
        if (c.abierta) {
            EXPECT_TRUE(v.Modificado());
            QTest::keyClick(v.gridArticulos, Qt::Key_S, Qt::ControlModifier); // the window sees it first
            EXPECT_FALSE(v.isVisible());
        }
        ASSERT_EQ(dialogos().preguntas().size(), c.respuestas.size());
        EXPECT_EQ(dialogos().preguntas().front().texto,
                  QString::fromUtf8("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(guardadas(), c.quedan);
        ventana.reset();
    }
    // Nothing typed: closing asks nothing.
    frmArticulosCompuestos& v = abrir();
    dialogos().reiniciar();
    v.cierra_ventana();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// F9 asks for the quantity until it is a number; F4 with several articles
// chosen puts the first on the line and the others below it, in order.
TEST_F(ArticulosCompuestosVentana, TheQuantityPromptAndAMultipleChoice)
{
    guardarCuatroLineas();
    frmArticulosCompuestos& v = abrir();
    rejilla().setFocus();
    rejilla().setCurrentCell(0, 0);
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("dos"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("2,5"));
    QTest::keyClick(&rejilla(), Qt::Key_F9);
    ASSERT_EQ(dialogos().preguntas().size(), 3u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Introduzca Cantidad: "));
    EXPECT_EQ(dialogos().preguntas()[1].texto, QString::fromUtf8("Solo se permiten números"));
    EXPECT_EQ(celda(0, Col::ColCantidad), QStringLiteral("2,5000"));
    EXPECT_EQ(v.etiNombre[7]->text(), QStringLiteral("15,00")); // 2,5 × 3,50 + 4,00 + 2,25
    EXPECT_TRUE(v.Modificado());

    bool abierto = false, sinCompuestos = false;
    QTimer::singleShot(0, [&] {
        if (auto* b = dynamic_cast<frmBuscar*>(QApplication::activeModalWidget())) {
            abierto = true;
            sinCompuestos = b->NoCompuestos && b->SeleccionMultiple;
            SeleccionBusqueda = QStringList{QStringLiteral("LACA"), QStringLiteral("TINTE"), QStringLiteral("CHAMPU")};
            b->Eleccion = true;
            b->Resultado1 = QStringLiteral("LACA");
            b->accept();
        }
    });
    rejilla().setCurrentCell(1, 0);
    QTest::keyClick(&rejilla(), Qt::Key_F4);
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(sinCompuestos);
    EXPECT_EQ(referencias(), (QStringList{"TINTE", "LACA", "TINTE", "CHAMPU", "LACA", ""}));
    EXPECT_EQ(celda(1, Col::ColDescripcion), QStringLiteral("Laca"));
    EXPECT_EQ(celda(1, Col::ColPrecio), QStringLiteral("2,25"));
    EXPECT_EQ(celda(2, Col::ColCantidad), QStringLiteral("1"));
    EXPECT_EQ(SeleccionBusqueda, QStringList{QString()});
}

// "Ajustar Precio" leaves the total as price n of the article window that
// opened the composite window, and of no other; nothing is stored until the
// article is saved, and the article window takes it as its price.
TEST_F(ArticulosCompuestosVentana, TheTotalReachesOnlyTheWindowThatOpenedIt)
{
    frmArticulos otra;
    ASSERT_TRUE(otra.buscarYMostrar(QStringLiteral("TINTE")));
    frmArticulosCompuestos& v = abrir();
    teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
    teclear(0, Col::ColCantidad, QStringLiteral("2"));
    v.nueva_linea();
    teclear(1, Col::ColReferencia, QStringLiteral("CHAMPU"));
    teclear(1, Col::ColCantidad, QStringLiteral("1,375"));
    // 2 × 3,50 + 1,375 × 4 = 12,50.
    ASSERT_EQ(v.etiNombre[7]->text(), QStringLiteral("12,50"));
    v.comPVP->setCurrentIndex(3);
    v.btnAjustar->click();
    EXPECT_EQ(articulos->ActualizaPVP[3], QStringLiteral("12,50"));
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(otra.ActualizaPVP[i].isEmpty());
        if (i != 3)
            EXPECT_TRUE(articulos->ActualizaPVP[i].isEmpty());
    }
    EXPECT_TRUE(v.Modificado());
    dialogos().responder(Respuesta::No);
    v.close();
    EXPECT_TRUE(guardadas().empty());

    // Back in the article window: price 4 takes the total, its VAT follows.
    articulos->AplicarPreciosPendientes();
    EXPECT_EQ(articulos->textoCampo(18), QStringLiteral("12,50"));
    EXPECT_EQ(articulos->textoCampo(63), QStringLiteral("15,13")); // 12,50 + 21 % = 15,125
    EXPECT_TRUE(articulos->ActualizaPVP[3].isEmpty());
    EXPECT_TRUE(articulos->Modificado());
    ASSERT_TRUE(articulos->ComprobarGuardarArticulo());
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [PVP 4] FROM [Articulos] WHERE [Referencia]='PACK'"));
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 12.5);
}

// The composition printed on a computer without printers: a PDF file.
TEST_F(ArticulosCompuestosVentana, WithoutAPrinterTheCompositionGoesToAPdf)
{
    guardarCuatroLineas();
    frmArticulosCompuestos& v = abrir();
    QAction* imprimir = nullptr;
    for (QAction* a : v.toolFichero->actions())
        if (a->objectName() == QLatin1String("imprimir"))
            imprimir = a;
    ASSERT_TRUE(imprimir && imprimir->isEnabled());
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { imprimir->trigger(); });
    for (const char* t : {"Composición de Artículos", "Artículo: PACK", "Tinte", "Champú", "Laca"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

// While the company holds no component line at all, printing stays off for
// that opening of the window; saving and cancelling follow the changes.
TEST_F(ArticulosCompuestosVentana, NoLinesInTheCompanyLeavesPrintingOff)
{
    GuardarCompuesto(empresa->bd(), QStringLiteral("OTRO-PACK"), {}, {});
    frmArticulosCompuestos& v = abrir();
    auto activa = [&](const char* clave) {
        for (QAction* a : v.toolFichero->actions())
            if (a->objectName() == QLatin1String(clave))
                return a->isEnabled();
        ADD_FAILURE() << clave;
        return false;
    };
    EXPECT_FALSE(activa("imprimir"));
    EXPECT_FALSE(activa("guardar"));
    EXPECT_TRUE(activa("salir"));
    EXPECT_TRUE(activa("ayuda"));
    teclear(0, Col::ColReferencia, QStringLiteral("TINTE"));
    EXPECT_TRUE(activa("guardar"));
    EXPECT_TRUE(activa("cancelar"));
    v.guarda_registro();
    EXPECT_FALSE(activa("guardar"));
    EXPECT_FALSE(activa("imprimir"));
}

} // namespace
