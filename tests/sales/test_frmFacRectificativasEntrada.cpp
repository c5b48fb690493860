// The rectifying sales invoice window's entry, offscreen: a new document's
// header from its customer (notice, risk warning against the balance, quick
// add of a missing code through the record opener) and its lines by the
// article's reference alone (cost at the last purchase price, no bar codes,
// a supplier's reference when the company uses them, the customer's rate,
// discount class and regime); the customer left again on a stored
// document; a stored number typed while adding; the grid's event order
// under the program's own moves; new and removed lines marking the
// document; the size and colour picker; the list with its sort and its
// clicks; the ticket and receipt buttons; the window in entry on the
// salon's screen.

#include "ApoyoRectificativas.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "sales/modFacVentas.h"
#include "sales/ventanas/RegistroVentas.h"
#include "sales/ventanas/frmFacRectificativasVentas.h"
#include "ui/EditorCeldaRejilla.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The window with every right: the entry is tested, not the users' file.
class RectificativaConDerechos : public frmFacRectificativasVentas {
protected:
    bool tienePermiso(const QString&) override { return true; }
};

class EntradaRectificativas : public pruebas::ConFacRectificativas {
protected:
    void SetUp() override
    {
        ConFacRectificativas::SetUp();
        selectores_ = SelectoresVentanaDocumento();
        empresa->bd().Transaccion([this] { llenar(); });
    }
    void TearDown() override
    {
        ventana.reset();
        SelectoresVentanaDocumento() = selectores_;
        AvisarRiesgo = false;
        OlvidarVentanas();
        ConFacRectificativas::TearDown();
    }
    void llenar()
    {
        // PVP n of CHAMPU is 10 × n at 21 %, of LACA 3 × n at 10 %; both of
        // discount class 5. Each has an average and a last purchase price.
        articulo("CHAMPU", "Champú de avena", 10, 1, 4.10, 4.75);
        articulo("LACA", "Laca fuerte", 3, 2, 1.05, 1.20);
        dao::Database& bd = empresa->bd();
        if (!bd.existeTabla(QStringLiteral("Articulos por Codigos de Barras")))
            bd.Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                      "[Linea] long, [Codigo Barras] varchar(25))"));
        empresa->insertar(QStringLiteral("Articulos por Codigos de Barras"),
                          {{"Articulo", "CHAMPU"}, {"Linea", 1}, {"Codigo Barras", "8412345000011"}});
        bd.Execute(QStringLiteral("DELETE FROM [Tabla Descuentos]"));
        empresa->insertar(QStringLiteral("Tabla Descuentos"), {{"C35", 12.5}});
        bd.Execute(QStringLiteral("UPDATE [Representantes] SET [Comision]=10, [Aplicar Comision]='Base Imponible' "
                                  "WHERE [Codigo]=3"));
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", 2}, {"Razon Social", "Salón Norte S.C."}, {"Domicilio", "Calle Sol 4"},
                           {"Domicilio Envio", "Almacén, nave 2"}, {"Codigo Postal", 48001}, {"Codigo Postal Envio", 0},
                           {"Poblacion", "Bilbao"}, {"Provincia", "Bizkaia"}, {"Pais", "España"},
                           {"Telefono 1", "944111222"}, {"Portes", "P"}, {"Tabla Descuento", 3}, {"Impuestos", "R"},
                           {"Tarifa", 3}, {"Descuento PP", 2}, {"Representante", 3}, {"Forma de Pago", 2},
                           {"Aviso", "Paga a 30 días"}, {"Riesgo", 50}});
    }
    void articulo(const char* ref, const char* descripcion, double base, int tipo, double medio, double ultimo)
    {
        QVariantMap a = {{"Referencia", QString::fromLatin1(ref)},  {"Descripcion", QString::fromUtf8(descripcion)},
                         {"Tipo Impuesto", tipo},                   {"Tabla Descuento", 5},
                         {"Precio Medio Compra", medio},            {"Ultimo Precio Compra", ultimo},
                         {"Stock", 100},                            {"Stock Minimo", 0}};
        for (int n = 1; n <= 9; ++n)
            a.insert(QStringLiteral("PVP %1").arg(n), base * n);
        empresa->insertar(QStringLiteral("Articulos"), a);
    }
    frmFacRectificativasVentas& abrirRectificativas(const QString& codigo = QString())
    {
        return abrir<RectificativaConDerechos>(kRectificativasVenta, codigo);
    }
    // A new document as the base starts it: the window's own command adds
    // its receipts' rules, which these tests do not need.
    static void anadir(frmFacRectificativasVentas& v)
    {
        v.VentanaDocumento::NuevoDocumento();
        ASSERT_TRUE(v.AnadiendoDocumento());
    }
    void tecla(int k)
    {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QTest::keyClick(destino, Qt::Key(k));
    }
    void teclear(const QString& texto)
    {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static QString celda(VentanaDocumento& v, int fila, int columna)
    {
        return v.lineas().index(fila, columna).data().toString();
    }
    static void ir(VentanaDocumento& v, int fila, int columna)
    {
        v.gridArticulos->setCurrentIndex(v.lineas().index(fila, columna));
    }
    // The cells 1 to 10 of a line, "|"-joined.
    static QString linea(VentanaDocumento& v, int fila)
    {
        QStringList c;
        for (int col = 1; col <= 10; ++col)
            c << celda(v, fila, col);
        return c.join(QLatin1Char('|'));
    }

private:
    SelectoresDocumento selectores_;
};

TEST_F(EntradaRectificativas, ANewDocumentTakesItsCustomerAndItsLinesByReferenceOnly)
{
    // A balance of 100,00 (an invoice without VAT) against a limit of 50,00.
    AvisarRiesgo = true;
    documento(QStringLiteral("Facturas de Venta"), 7, {{QStringLiteral("Cliente"), 2}},
              {{QStringLiteral("X"), 1, 100, 0, 0, 0}});
    auto& v = abrirRectificativas();
    mostrar();
    anadir(v);

    v.campo(4)->setText(QStringLiteral("2"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(dialogos().textos(), QStringList({"AVISO: Paga a 30 días", "Riesgo máximo superado.\nRiesgo máximo del "
                                                "cliente: 50,00\nSaldo actual del cliente: 100,00"}));
    EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Cliente 2. Salón Norte S.C."));
    // The shipping data (the shipping address, the main postal code), the
    // carriage, the terms, the agent with his commission and the payment method.
    QStringList cabecera;
    for (int i : {11, 12, 13, 14, 17, 20, 6, 7, 8})
        cabecera << v.textoCampo(i);
    EXPECT_EQ(cabecera, QStringList({"Salón Norte S.C.", "Almacén, nave 2", "48001", "Bilbao", "944111222", "2,00", "3",
                                     "10,00", "2"}));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(v.comAplicar->currentText(), QStringLiteral("Base Imponible"));
    EXPECT_EQ(v.etiNombre[8]->text(), QStringLiteral("Contado"));
    EXPECT_EQ(std::tuple(v.TarifaCliente, v.TablaDescuentoCliente, v.RegimenImpuestosCliente),
              std::tuple(3, qint32(3), QStringLiteral("R")));
    dialogos().reiniciar();

    // A reference typed and confirmed: rate 3 (30,00), grid C35 (12,5 %),
    // VAT and surcharge of regime "R", the cost at the last purchase price;
    // the amount 30 less 12,5 % is 26,25.
    QTableView* g = v.gridArticulos;
    g->setFocus();
    ir(v, 0, 0);
    teclear(QStringLiteral("CHAMPU"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linea(v, 0), QStringLiteral("Champú de avena|4,75|||1,00|30,00|12,50|26,25|21|5,2"));
    EXPECT_EQ(g->currentIndex().column(), 5);
    // A bar code is no reference here: the line is emptied as for an unknown code.
    v.nuevo_articulo();
    teclear(QStringLiteral("8412345000011"));
    dialogos().responder(Respuesta::Aceptar);
    tecla(Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(), QStringList({"Este Artículo no existe."}));
    EXPECT_EQ(celda(v, 1, 0), QString());
    EXPECT_EQ(celda(v, 1, 1), QString());
    EXPECT_EQ(g->currentIndex(), v.lineas().index(1, 0));

    // A customer code that does not exist, created through the record
    // opener: the customer window opens on it, the window comes back to the
    // field, and the document has no customer's terms meanwhile.
    QStringList altas;
    RegistrarVentana(QStringLiteral("frmClientes"), [&](const AperturaVentana& a) { altas << a.AltaRapida; });
    v.campo(4)->setText(QStringLiteral("9"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(dialogos().textos(), QStringList({"El código 9 no existe.\n¿Desea darlo de alta?"}));
    EXPECT_EQ(altas, QStringList({"9"}));
    EXPECT_EQ(v.CreandoAlta, 4);
    EXPECT_EQ(v.etiNombre[4]->text(), kNoExiste);
    EXPECT_EQ(v.textoCampo(11), QString());
    EXPECT_EQ(v.textoCampo(20), QStringLiteral("0"));
    EXPECT_EQ(std::tuple(v.TarifaCliente, v.TablaDescuentoCliente, v.RegimenImpuestosCliente),
              std::tuple(1, qint32(1), QStringLiteral("I")));
    // A line entered now: rate 1, no grid field C15, no surcharge; the line
    // entered before keeps its figures.
    g->setFocus();
    ir(v, 1, 0);
    teclear(QStringLiteral("LACA"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linea(v, 1), QStringLiteral("Laca fuerte|1,20|||1,00|3,00|0,00|3,00|10|0"));
    EXPECT_EQ(celda(v, 0, 6), QStringLiteral("30,00"));

    // With the supplier's references on, one typed is taken for the article's own.
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Referencia Proveedor]='PRV-77' WHERE [Referencia]='LACA'"));
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor"), QStringLiteral("Si"));
    v.nuevo_articulo();
    teclear(QStringLiteral("PRV-77"));
    tecla(Qt::Key_Return);
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor"), QString());
    EXPECT_EQ(celda(v, 2, 0), QStringLiteral("LACA"));
    EXPECT_EQ(celda(v, 2, 1), QStringLiteral("Laca fuerte"));
}

TEST_F(EntradaRectificativas, LeavingTheCustomerAgainMarksTheDocumentOnlyWhenWhatIsShownChanges)
{
    // Rectifying invoice 6 holds what customer 2's record gives today.
    documento(kRectificativasVenta, 6,
              {{QStringLiteral("Cliente"), 2}, {QStringLiteral("Razon Social"), QStringLiteral("Salón Norte S.C.")},
               {QStringLiteral("Domicilio"), QStringLiteral("Almacén, nave 2")}, {QStringLiteral("Codigo Postal"), 48001},
               {QStringLiteral("Poblacion"), QStringLiteral("Bilbao")}, {QStringLiteral("Provincia"), QStringLiteral("Bizkaia")},
               {QStringLiteral("Pais"), QStringLiteral("España")}, {QStringLiteral("Telefono"), QStringLiteral("944111222")},
               {QStringLiteral("Tipo Portes"), QStringLiteral("P")}, {QStringLiteral("Descuento PP"), 2},
               {QStringLiteral("Representante"), 3}, {QStringLiteral("Comision"), 10},
               {QStringLiteral("Aplicar Comision"), QStringLiteral("Base Imponible")}, {QStringLiteral("Forma de Pago"), 2}},
              {});
    auto& v = abrirRectificativas(QStringLiteral("6"));
    mostrar();
    // The field that last had the focus is the one the on-screen keyboard edits.
    v.bdCampo[4]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(v.CampoActivo(), 4);
    QAction* guardar = v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"));
    dialogos().responder(Respuesta::Aceptar); // the customer's notice
    v.bdCampo_LostFocus(4);
    EXPECT_FALSE(v.DocumentoModificado());
    EXPECT_FALSE(guardar->isEnabled());
    // The customer's shipping address changed since: refilled, the document is changed.
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Domicilio Envio]='Muelle 3' WHERE [Codigo]=2"));
    dialogos().responder(Respuesta::Aceptar);
    v.bdCampo_LostFocus(4);
    EXPECT_EQ(v.textoCampo(12), QStringLiteral("Muelle 3"));
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_TRUE(guardar->isEnabled());
}

TEST_F(EntradaRectificativas, AStoredNumberTypedWhileAddingIsAskedBeforeTheEntryIsDropped)
{
    const QString pregunta = QStringLiteral("Ya existe un Factura Rectificativa de Venta con número 0000003.\n¿Desea "
                                            "mostrarlo? Se abandonará el Factura Rectificativa de Venta que se está "
                                            "añadiendo.");
    const struct {
        Respuesta respuesta;
        bool anadiendo;
        QString cliente;
    } casos[] = {{Respuesta::No, true, QStringLiteral("2")}, {Respuesta::Si, false, QStringLiteral("1")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anadiendo ? "No" : "Sí");
        auto& v = abrirRectificativas();
        anadir(v);
        v.campo(4)->setText(QStringLiteral("2"));
        v.fijarTextoCampo(24, QStringLiteral("00"));
        v.fijarTextoCampo(0, QStringLiteral("3"));
        dialogos().reiniciar();
        dialogos().responder(c.respuesta);
        v.bdCampo_LostFocus(0);
        EXPECT_EQ(dialogos().textos(), QStringList({pregunta}));
        EXPECT_EQ(v.AnadiendoDocumento(), c.anadiendo);
        EXPECT_EQ(v.textoCampo(4), c.cliente);
        // A number no document has is the new document's, without a question.
        if (c.anadiendo) {
            v.fijarTextoCampo(0, QStringLiteral("7"));
            dialogos().reiniciar();
            v.bdCampo_LostFocus(0);
            EXPECT_TRUE(dialogos().textos().isEmpty());
            EXPECT_EQ(v.textoCampo(0), QStringLiteral("00007"));
            EXPECT_TRUE(v.AnadiendoDocumento());
        }
    }
}

TEST_F(EntradaRectificativas, TheGridKeepsItsEventOrderAndItsLineCommandsMarkTheDocument)
{
    auto& v = abrirRectificativas(QString::number(kRectificativaSimple));
    mostrar();
    QTableView* g = v.gridArticulos;
    g->setFocus();
    ir(v, 0, 0);
    ASSERT_FALSE(v.DocumentoModificado());

    // A new line below the current one changes the stored document.
    v.nuevo_articulo();
    ASSERT_EQ(v.lineas().rowCount(), 2);
    EXPECT_EQ(g->currentIndex(), v.lineas().index(1, 0));
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_TRUE(v.toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());

    // Enter after a reference: the editor's leaving looks the article up
    // before the grid's own move, so the cursor rests on the quantity of a
    // filled line (customer 1: rate 1, no grid field, regime "I").
    teclear(QStringLiteral("LACA"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linea(v, 1), QStringLiteral("Laca fuerte|1,20|||1,00|3,00|0,00|3,00|10|0"));
    EXPECT_EQ(g->currentIndex().column(), 5);
    // A quantity confirmed: written with its decimals, checked, the totals
    // worked out (3 × 3,00), and the cursor one column on.
    teclear(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(celda(v, 1, 5), QStringLiteral("3,00"));
    EXPECT_EQ(celda(v, 1, 8), QStringLiteral("9,00"));
    EXPECT_EQ(g->currentIndex().column(), 6);
    // A routine that moves the cursor writes the open editor into the cell
    // it was opened on first: the price typed stays on line 2, and the new
    // line comes below it.
    tecla(Qt::Key_4);
    ASSERT_TRUE(v.editorLineas->Abierto());
    v.nuevo_articulo();
    EXPECT_FALSE(v.editorLineas->Abierto());
    EXPECT_EQ(celda(v, 1, 6), QStringLiteral("4,00"));
    EXPECT_EQ(celda(v, 1, 8), QStringLiteral("12,00")); // 3 × 4,00: the totals follow
    ASSERT_EQ(v.lineas().rowCount(), 3);
    EXPECT_TRUE(v.lineas().filaVacia(2));
    EXPECT_EQ(g->currentIndex(), v.lineas().index(2, 0));
    // So does a move to another row: the quantity typed on line 2 is checked there.
    ir(v, 1, 5);
    tecla(Qt::Key_5);
    ir(v, 0, 5);
    EXPECT_EQ(celda(v, 1, 5), QStringLiteral("5,00"));
    EXPECT_EQ(celda(v, 1, 8), QStringLiteral("20,00")); // 5 × 4,00

    // Removing a line from the stored document, as shown again, changes it too.
    v.CancelarEdicion();
    ASSERT_FALSE(v.DocumentoModificado());
    ASSERT_EQ(v.lineas().rowCount(), 1);
    v.eliminar_articulo(1);
    EXPECT_TRUE(v.DocumentoModificado());
    EXPECT_TRUE(v.lineas().filaVacia(0));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("0,00"));
}

TEST_F(EntradaRectificativas, SizeAndColourArePickedFromTheArticlesByF4)
{
    auto& v = abrirRectificativas(QString::number(kRectificativaSimple));
    mostrar();
    QStringList pedidos;
    std::optional<std::pair<QString, QString>> eleccion;
    SelectoresVentanaDocumento().tallaColor = [&](QWidget*, const QString& referencia) {
        pedidos << referencia;
        return eleccion;
    };
    QTableView* g = v.gridArticulos;
    g->setFocus();
    v.nuevo_articulo();
    const struct {
        int columna;
        std::optional<std::pair<QString, QString>> eleccion;
        QString talla, color;
    } casos[] = {
        // From either cell the row chosen fills both; a cancelled picker changes nothing.
        {3, std::pair{QStringLiteral("M"), QStringLiteral("Rojo")}, QStringLiteral("M"), QStringLiteral("Rojo")},
        {4, std::pair{QStringLiteral("L"), QStringLiteral("Azul")}, QStringLiteral("L"), QStringLiteral("Azul")},
        {3, std::nullopt, QStringLiteral("L"), QStringLiteral("Azul")},
    };
    // A line without its article offers nothing to pick.
    ir(v, 1, 3);
    tecla(Qt::Key_F4);
    EXPECT_TRUE(pedidos.isEmpty());
    ir(v, 1, 0);
    teclear(QStringLiteral("CHAMPU"));
    tecla(Qt::Key_Return);
    v.CancelarEdicion();
    // The stored line has its article: the picker lists CORTE's sizes.
    g->setFocus();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columna);
        eleccion = c.eleccion;
        pedidos.clear();
        ir(v, 0, c.columna);
        tecla(Qt::Key_F4);
        EXPECT_EQ(pedidos, QStringList({"CORTE"}));
        EXPECT_EQ(celda(v, 0, 3), c.talla);
        EXPECT_EQ(celda(v, 0, 4), c.color);
        EXPECT_FALSE(v.editorLineas->Abierto());
        EXPECT_EQ(v.DocumentoModificado(), true);
    }
}

TEST_F(EntradaRectificativas, LinesArePricedForTheShownDocumentsCustomer)
{
    documento(kRectificativasVenta, 5, {{QStringLiteral("Cliente"), 2}}, {});
    auto& v = abrirRectificativas();
    mostrar();
    const struct {
        qint32 numero;
        QString linea;
    } casos[] = {
        // Customer 2: rate 3, grid row 3 (C35), regime "R"; customer 1: rate 1, no grid field, regime "I".
        {5, QStringLiteral("Laca fuerte|1,20|||1,00|9,00|12,50|7,88|10|1,4")},
        {kRectificativa, QStringLiteral("Laca fuerte|1,20|||1,00|3,00|0,00|3,00|10|0")},
        {5, QStringLiteral("Laca fuerte|1,20|||1,00|9,00|12,50|7,88|10|1,4")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        v.CancelarEdicion();
        v.CodigoBusqueda = QString::number(c.numero);
        v.activar();
        ASSERT_EQ(v.textoCampo(0), QStringLiteral("%1").arg(c.numero, 5, 10, QLatin1Char('0')));
        v.gridArticulos->setFocus();
        v.nuevo_articulo();
        teclear(QStringLiteral("LACA"));
        tecla(Qt::Key_Return);
        const int fila = v.gridArticulos->currentIndex().row();
        EXPECT_EQ(linea(v, fila), c.linea);
    }
}

TEST_F(EntradaRectificativas, TheListSortsByItsColumnsAndAClickShowsTheDocumentAfterTheQuestion)
{
    documento(kRectificativasVenta, 4,
              {{QStringLiteral("Cliente"), 99}, {QStringLiteral("Domicilio"), QStringLiteral("Calle Luna 1")}}, {});
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [SerieE]='R24', "
                                         "[NumeroE]=7 WHERE [Numero]=3"));
    auto& v = abrirRectificativas(QString::number(kRectificativa));
    v.tabLista_Click(1);
    ASSERT_TRUE(v.ListaCargada());
    ModeloListaFichero& l = v.modeloLista();
    QStringList titulos;
    for (int c = 0; c < l.columnCount(); ++c)
        titulos << l.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Num.", "Fecha", "Emitida", "Cliente", "Domicilio"}));
    const auto filas = [&] {
        QStringList r;
        for (int f = 0; f < l.rowCount(); ++f)
            r << QStringList({l.texto(f, 0), l.texto(f, 1), l.texto(f, 2), l.texto(f, 3), l.texto(f, 4)})
                     .join(QLatin1Char('|'));
        return r;
    };
    // Issued ones show their legal number.
    EXPECT_EQ(filas(), QStringList({"0000001|01-03-2024||1. Peluquería Ana S.L.|",
                                    "0000003|12-03-2024|R24 - 7|1. Peluquería Ana S.L.|Gran Vía 12",
                                    "0000004|05-03-2024||99. " + kNoExiste + "|Calle Luna 1"}));
    // The shown document's row is the current one.
    EXPECT_EQ(v.lvLista->currentIndex().row(), 1);
    const auto numeros = [&] {
        QStringList r;
        for (int f = 0; f < l.rowCount(); ++f)
            r << l.texto(f, 0);
        return r;
    };
    // "Num." already marks ascending: the first click sorts descending, the next ascending.
    v.lvLista_ColumnClick(0);
    EXPECT_EQ(numeros(), QStringList({"0000004", "0000003", "0000001"}));
    v.lvLista_ColumnClick(0);
    EXPECT_EQ(numeros(), QStringList({"0000001", "0000003", "0000004"}));
    v.lvLista_ColumnClick(4);
    EXPECT_EQ(numeros(), QStringList({"0000001", "0000004", "0000003"})); // "", "Calle Luna 1", "Gran Vía 12"
    const auto fila = [&](const char* numero) { return int(numeros().indexOf(QString::fromLatin1(numero))); };

    // A click while a new document is being entered asks first: Cancel keeps the entry, No shows the row's document.
    const QString pregunta = v.PreguntaModificado;
    v.tabLista_Click(0);
    anadir(v);
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    v.lvLista_ItemClick(fila("0000001"));
    EXPECT_TRUE(v.AnadiendoDocumento());
    dialogos().responder(Respuesta::No);
    v.lvLista_ItemClick(fila("0000001"));
    EXPECT_EQ(dialogos().textos(), QStringList({pregunta, pregunta}));
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));

    // A row whose document another station deleted: said, and the window
    // shows the stored document again, not the dropped entry.
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas Rectificativas de Venta] WHERE [Numero]=4"));
    anadir(v);
    v.campo(4)->setText(QStringLiteral("2"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::No);
    dialogos().responder(Respuesta::Aceptar);
    v.lvLista_ItemClick(fila("0000004"));
    EXPECT_EQ(dialogos().textos(),
              QStringList({pregunta, "No se encontró el Factura Rectificativa de Venta 0000004 - 05-03-2024"}));
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(v.textoCampo(0), QStringLiteral("00001"));
    EXPECT_EQ(v.textoCampo(4), QStringLiteral("1"));
}

TEST_F(EntradaRectificativas, TheTicketAndReceiptButtonsActOnlyOnAFilledList)
{
    QStringList abiertas;
    for (const char* nombre : {"frmTicket1024", "frmRecibosPagos"})
        RegistrarVentana(QString::fromLatin1(nombre), [&abiertas, nombre](const AperturaVentana& a) {
            abiertas << QString::fromLatin1(nombre) + QLatin1Char(' ') + a.CodigoBusqueda;
        });
    auto& v = abrirRectificativas(QString::number(kRectificativa));
    EXPECT_EQ(v.btnBuscar[9]->toolTip(), QStringLiteral("Muestra el recibo seleccionado (F6)"));
    EXPECT_EQ(v.btnBuscar[10]->toolTip(), QStringLiteral("Imprime el recibo seleccionado (F8)"));
    for (int i : {1, 9})
        v.btnBuscar_Click(i);
    EXPECT_EQ(abiertas, QStringList({"frmTicket1024 20000400", "frmRecibosPagos 301"}));
    // A document without tickets or receipts: nothing opens, nothing prints, nothing is said.
    abiertas.clear();
    v.CodigoBusqueda = QString::number(kRectificativaSimple);
    v.activar();
    for (int i : {1, 9, 10})
        v.btnBuscar_Click(i);
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(EntradaRectificativas, TheWindowInEntryFitsTheSalonScreen)
{
    RegistrarVentanasVentas();
    RegistrarFicha<RectificativaConDerechos>(QStringLiteral("frmFacRectificativasVentas"));
    pruebas::PantallaPrincipal pantalla;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacRectificativasVentas"), AperturaVentana{}));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacRectificativasVentas*>(marco->widget());
    ASSERT_NE(v, nullptr);
    anadir(*v);
    v->campo(4)->setText(QStringLiteral("2"));
    dialogos().responder(Respuesta::Aceptar);
    v->bdCampo_LostFocus(4);
    v->gridArticulos->setFocus();
    ir(*v, 0, 0);
    teclear(QStringLiteral("CHAMPU"));
    tecla(Qt::Key_Return);
    v->nuevo_articulo();
    teclear(QStringLiteral("LA"));
    QApplication::processEvents();
    // The frame inside the MDI area, the editor over its cell inside the grid.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    ASSERT_TRUE(v->editorLineas->Abierto());
    const QRect celda = v->gridArticulos->visualRect(v->gridArticulos->currentIndex());
    const QRect editor(v->txtEdit->mapTo(v->gridArticulos->viewport(), QPoint(0, 0)), v->txtEdit->size());
    EXPECT_TRUE(v->gridArticulos->viewport()->rect().contains(editor));
    EXPECT_TRUE(editor.intersects(celda));
    for (QPushButton* b : {v->btnArtNuevo, v->btnArtEliminar, v->btnArtBuscar})
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("rectificativa-entrada.png")));
    // The receipt buttons on their page, whole and within the window.
    v->txtEdit->setText(QString());
    tecla(Qt::Key_Escape);
    v->tabFichero->setCurrentIndex(4);
    QApplication::processEvents();
    for (int i : {9, 10}) {
        QPushButton* b = v->btnBuscar[size_t(i)];
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(v->tabFichero->rect().contains(QRect(b->mapTo(v->tabFichero, QPoint(0, 0)), b->size())));
    }
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("rectificativa-recibos.png")));
    dialogos().responder(Respuesta::No);
    marco->close();
    QApplication::processEvents();
}

} // namespace
