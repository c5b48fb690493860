// The sales breakdowns of a closing and its ticket dump, on one small till
// worked out by hand (euros with two decimals, pesetas at 166,386, prices
// VAT included at 21 %).
//
// Articles: CORTE "Corte pelo" (family 1), TINTE "Tinte color" and CHAMPU
// "Champu" (family 2), 001 "Laca" (family 3, a combined family); BORRADO is
// no longer in the articles. Families 1 Peluqueria, 2 Color, 3 Packs
// (combined), 4 Estetica (no sales). Employees 4 Marta and 5 Luis.
//
// Till 1, tickets not yet closed (employee of each line in brackets):
//  1  CORTE 1 × 15,00 "Corte" [4]; TINTE 1 × 30,00 − 10 % "Tinte" [5] = 27,00    → 42,00
//  2  CORTE 2 × 15,00 "Corte caballero" [5] = 30,00; 001+007 1 × 12,50
//     "Pack laca" [5]; paid 20,00 cash and 22,50 card (two rows in the list)  → 42,50
//  3  CHAMPU 0,5 × 8,00 [4] = 4,00; BORRADO 1 × 5,00 "Producto antiguo" [none];
//     001 1 × 6,00 "Laca" [4]                                                  → 15,00
//  4  TINTE −1 × 27,00 (a refund) [4]; CORTE 1 × 15,00 [4]                     → −12,00
//  8  in pesetas: CORTE 1 × 1.663,86 pts [4] = 10,00 €                         → 10,00
// Ticket 6 is of till 3 and ticket 7 already closed: neither counts.
// The closing's ticket total: 42,00 + 42,50 + 15,00 − 12,00 + 10,00 = 97,50.
//
// By article (one row per reference, the article's short description):
//   001      Laca               1    6,00
//   001+007  Pack laca          1   12,50   (a combined reference: the line's description)
//   BORRADO  Producto antiguo   1    5,00   (no article: the line's description)
//   CHAMPU   Champu             0    4,00   (0,5 rounds to 0, halves to even; the row still shows)
//   CORTE    Corte pelo         5   70,00   (1+2+1+1; 15+30+15+10; two descriptions, one row)
//   TINTE    Tinte color        0    0,00   (27 − 27)
//   total 6 + 12,50 + 5 + 4 + 70 + 0 = 97,50
// By family: Peluqueria 5 70,00; Color 0,5 → 0 4,00; Packs 001 and 001+007:
// 2 18,50; Estetica 0 0,00; Sin familia (BORRADO) 1 5,00: total 97,50.
// By the line's employee: none 1 unit, 5,00; 4 Marta 1 + 0,5 + 1 − 1 + 1 + 1 =
// 3,5 units, 15 + 4 + 6 − 27 + 15 + 10 = 23,00; 5 Luis 1 + 2 + 1 = 4 units,
// 27 + 30 + 12,50 = 69,50: total 97,50.

#include "cash/CierreCaja.h"
#include "cash/ModeloCierreCaja.h"
#include "cash/ReimprimirTicketsCierre.h"
#include "cash/VentasCierre.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/Pseudoterminal.h"
#include "core/ImprimirListas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/ApoyoImpresion.h"
#include "schema/Pasos.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

struct FilaEsperada {
    const char* texto;
    double cantidad;
    double importe;
};

class VentasDeCierre : public pruebas::ConEmpresa {
protected:
    AjustesImportes aj;
    ModeloCierreCaja modelo;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        limpiarAjustes();
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0, 5)));
        FijarConsultaImpresoras([] { return QStringList{}; });
        aj.MonedaPrincipal = 2;
        aj.CambioMonedaSecundaria = 166.386;
        aj.NumDecimalesPesetas = 0;
        aj.NumDecimalesEuros = 2;
        aj.NumDecimalesCantidades = 2;
        aj.TiposIVA = {0, 21, 10, 4, 5};

        empresa->datosEmpresa({{"Razon Social", "PELUQUERIA ALBA SL"},
                               {"Domicilio", "Calle Mayor 5"},
                               {"Codigo Postal", "08001"},
                               {"Poblacion", "Barcelona"},
                               {"Provincia", "Barcelona"},
                               {"NIF", "B12345678"}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Mostrador"}});
        empresa->insertar("Empleados", {{"Codigo", 4}, {"Nombre", "Marta"}});
        empresa->insertar("Empleados", {{"Codigo", 5}, {"Nombre", "Luis"}});
        empresa->insertar("Familias", {{"Codigo", 1}, {"Nombre", "Peluqueria"}, {"Combinados", 0}});
        empresa->insertar("Familias", {{"Codigo", 2}, {"Nombre", "Color"}, {"Combinados", 0}});
        empresa->insertar("Familias", {{"Codigo", 3}, {"Nombre", "Packs"}, {"Combinados", -1}});
        empresa->insertar("Familias", {{"Codigo", 4}, {"Nombre", "Estetica"}, {"Combinados", 0}});
        articulo("CORTE", "Corte pelo", 1);
        articulo("TINTE", "Tinte color", 2);
        articulo("CHAMPU", "Champu", 2);
        articulo("001", "Laca", 3);

        ticket(1, {}, {{"CORTE", "Corte", 1, 15, 0, 4}, {"TINTE", "Tinte", 1, 30, 10, 5}});
        ticket(2,
               {{"Forma de Pago", "Mixta"}, {"FormaPago1", "Efectivo"}, {"Entrega1", 20}, {"FormaPago2", "Tarjeta"},
                {"Entrega2", 22.5}},
               {{"CORTE", "Corte caballero", 2, 15, 0, 5}, {"001+007", "Pack laca", 1, 12.5, 0, 5}});
        ticket(3, {}, {{"CHAMPU", "Champu", 0.5, 8, 0, 4}, {"BORRADO", "Producto antiguo", 1, 5, 0, QVariant()},
                       {"001", "Laca", 1, 6, 0, 4}});
        ticket(4, {}, {{"TINTE", "Tinte", -1, 27, 0, 4}, {"CORTE", "Corte", 1, 15, 0, 4}});
        ticket(6, {{"Caja", 3}}, {{"CORTE", "Corte", 1, 15, 0, 4}});
        ticket(7, {{"Facturado", -1}}, {{"CORTE", "Corte", 1, 15, 0, 4}});
        ticket(8, {{"Moneda", 1}}, {{"CORTE", "Corte", 1, 1663.86, 0, 4}});

        mostrarCierre(modelo);
    }
    void TearDown() override
    {
        limpiarAjustes();
        FijarConsultaImpresoras({});
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    static void limpiarAjustes()
    {
        for (const char* s : {"OpcionesTPV", "Puertos"})
            BorrarConfiguracion(QString::fromUtf8(s));
        FijarFabricaSalidaTicket({});
        FijarEsperaPuertoTicket([](int) {});
        FijarFuenteEstadoPuerto({});
    }
    static void tpv(const QString& clave, const QString& valor) { GuardarConfiguracion("OpcionesTPV", clave, valor); }

    // The pending closing of till 1 on the 15th, parked tickets left out when asked.
    void mostrarCierre(ModeloCierreCaja& m, bool sinAplazados = false)
    {
        EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = QDate(2024, 3, 15);
        e.chkAplazados = sinAplazados;
        m.mostrar(calcula_cierre_caja(empresa->bd(), e, aj), aj, false);
    }

    void articulo(const char* referencia, const char* descripcion, int familia)
    {
        empresa->insertar("Articulos",
                          {{"Referencia", referencia}, {"Descripcion Corta", descripcion}, {"Familia", familia}});
    }
    struct Linea {
        const char* articulo;
        const char* descripcion;
        double cantidad, precio, descuento;
        QVariant empleado;
    };
    void ticket(int numero, QVariantMap cabecera, const std::vector<Linea>& lineas)
    {
        const QVariantMap porDefecto{{"Numero", numero},       {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                                     {"Caja", 1},              {"Moneda", 2},
                                     {"Forma de Pago", "Efectivo"}, {"Facturado", 0},
                                     {"Aplazado", 0},          {"Cuenta", 0}};
        for (auto it = porDefecto.cbegin(); it != porDefecto.cend(); ++it)
            if (!cabecera.contains(it.key()))
                cabecera.insert(it.key(), it.value());
        empresa->insertar("Cabecera Tickets de Venta", cabecera);
        int n = 0;
        for (const Linea& l : lineas)
            empresa->insertar("Lineas Tickets de Venta",
                              {{"Numero", numero}, {"Linea", ++n}, {"Articulo", l.articulo},
                               {"Descripcion", l.descripcion}, {"Cantidad", l.cantidad}, {"Precio", l.precio},
                               {"Descuento", l.descuento}, {"IVA", 21}, {"Empleado", l.empleado}});
    }

    // The company block, the title and the till and date lines, with rules of `ancho`.
    static QStringList cabecera(int ancho, const QString& titulo)
    {
        return {QString(ancho, '*'), "PELUQUERIA ALBA SL", "Calle Mayor 5", "08001  Barcelona", "Barcelona",
                "B12345678",         QString(ancho, '*'), titulo, "Caja: 1 - Mostrador", "Fecha: 15-03-2024 20:00:05"};
    }
    static QStringList veces(int n, const QString& linea)
    {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << linea;
        return l;
    }
};

// ------------------------------------------------------------ the figures

struct CasoDesglose {
    const char* nombre;
    VentasCierre (*calcular)(dao::Database&, const SeleccionVentasCierre&);
    std::vector<FilaEsperada> filas;
};

TEST_F(VentasDeCierre, CadaDesgloseSumaLosTicketsDelCierre)
{
    const CasoDesglose casos[] = {
        {"articulos",
         &VentasArticulosCierre,
         {{"Laca", 1, 6},
          {"Pack laca", 1, 12.5},
          {"Producto antiguo", 1, 5},
          {"Champu", 0.5, 4},
          {"Corte pelo", 5, 70},
          {"Tinte color", 0, 0}}},
        {"familias",
         &VentasFamiliasCierre,
         {{"Peluqueria", 5, 70}, {"Color", 0.5, 4}, {"Packs", 2, 18.5}, {"Estetica", 0, 0}, {"Sin familia", 1, 5}}},
        {"empleados", &VentasEmpleadosCierre, {{"Sin empleado", 1, 5}, {"4 - Marta", 3.5, 23}, {"5 - Luis", 4, 69.5}}},
    };
    // The same 97,50 straight from the lines: the euro tickets' amounts plus
    // the pesetas ticket's in euros.
    const auto sumaDirecta = [&](int moneda) {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            "SELECT SUM(M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100)) FROM [Lineas Tickets de Venta] AS M "
            "INNER JOIN [Cabecera Tickets de Venta] AS C ON M.[Numero]=C.[Numero] "
            "WHERE C.[Caja]=1 AND C.[Facturado]=0 AND C.[Moneda]=?",
            {moneda}, dao::dbOpenSnapshot);
        return rs.value(0).toDouble();
    };
    const double directa = sumaDirecta(2) + sumaDirecta(1) / 166.386;
    EXPECT_EQ(std::llround(directa * 100), 9750);
    EXPECT_EQ(std::llround(modelo.resultado().cifras.efectivoMasTarjeta() * 100), 9750);

    const SeleccionVentasCierre seleccion = SeleccionDeCierre(modelo);
    EXPECT_EQ(seleccion.tickets, (std::vector<qint32>{1, 2, 3, 4, 8}));
    for (const CasoDesglose& c : casos) {
        SCOPED_TRACE(c.nombre);
        const VentasCierre v = c.calcular(empresa->bd(), seleccion);
        ASSERT_EQ(v.filas.size(), c.filas.size());
        double suma = 0;
        for (size_t i = 0; i < c.filas.size(); ++i) {
            SCOPED_TRACE(c.filas[i].texto);
            EXPECT_EQ(v.filas[i].texto, QString::fromUtf8(c.filas[i].texto));
            EXPECT_NEAR(v.filas[i].cantidad, c.filas[i].cantidad, 1e-6);
            EXPECT_EQ(std::llround(v.filas[i].importe * 100), std::llround(c.filas[i].importe * 100));
            suma += v.filas[i].importe;
        }
        EXPECT_EQ(std::llround(v.total * 100), 9750);
        EXPECT_EQ(std::llround(suma * 100), 9750);
    }
}

// The tickets of a selection are read as the list of their numbers or, when
// they run with few gaps, as the range less its gaps: either way exactly the
// tickets selected count. Ticket 5 does not exist; 6 (till 3) and 7 (closed)
// are in the file between the selected ones.
TEST_F(VentasDeCierre, SoloCuentanLosTicketsElegidosSeanListaOTramo)
{
    const struct {
        const char* nombre;
        std::vector<qint32> tickets;
        long long centimos;
    } casos[] = {
        {"lista con huecos", {1, 2, 3, 4, 8}, 9750},
        {"tramo seguido", {1, 2, 3, 4}, 8750},
        {"tramo seguido desordenado", {4, 2, 3, 1, 3}, 8750},
        {"tramo menos 6 y 7", {1, 2, 3, 4, 5, 8}, 9750},
        {"tramo menos 7, con el 6", {1, 2, 3, 4, 5, 6, 8}, 11250},
        {"un ticket", {8}, 1000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeleccionVentasCierre s;
        s.ajustes = aj;
        s.tickets = c.tickets;
        for (auto calcular : {&VentasArticulosCierre, &VentasFamiliasCierre, &VentasEmpleadosCierre})
            EXPECT_EQ(std::llround(calcular(empresa->bd(), s).total * 100), c.centimos);
    }
}

TEST_F(VentasDeCierre, LosTicketsAplazadosQueElCierreDejaFueraNoCuentan)
{
    // Ticket 4 parked: the closing that leaves parked tickets out lists 97,50 + 12,00.
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=-1 WHERE [Numero]=4");
    ModeloCierreCaja sinAplazados;
    mostrarCierre(sinAplazados, true);
    const VentasCierre v = VentasEmpleadosCierre(empresa->bd(), SeleccionDeCierre(sinAplazados));
    // Marta loses −27 + 15: 23,00 + 12,00 = 35,00.
    ASSERT_EQ(v.filas.size(), 3u);
    EXPECT_EQ(std::llround(v.filas[1].importe * 100), 3500);
    EXPECT_EQ(std::llround(v.total * 100), 10950);
    EXPECT_EQ(std::llround(sinAplazados.resultado().cifras.efectivoMasTarjeta() * 100), 10950);
}

TEST_F(VentasDeCierre, UnaReferenciaConApostrofoSeLeeComoOtra)
{
    articulo("O'NEIL", "Cera O'Neil", 1);
    ticket(9, {}, {{"O'NEIL", "Cera", 2, 3.5, 0, 4}});
    ModeloCierreCaja m;
    mostrarCierre(m);
    const VentasCierre v = VentasArticulosCierre(empresa->bd(), SeleccionDeCierre(m));
    // 2 × 3,50 = 7,00 after CORTE and before TINTE; the total 97,50 + 7,00.
    ASSERT_EQ(v.filas.size(), 7u);
    EXPECT_EQ(v.filas[5].texto, "Cera O'Neil");
    EXPECT_EQ(std::llround(v.filas[5].importe * 100), 700);
    EXPECT_EQ(std::llround(v.total * 100), 10450);
}

// Two tickets of one Mascarilla (family 4 Estetica, employee 4 Marta) at
// 7,95 less 12 %: each line is 7,95 × 0,88 = 6,996 and each ticket's total is
// rounded on its own to 7,00, so the closing takes 97,50 + 2 × 7,00 = 111,50.
// A breakdown adds the two lines before it rounds its row: 13,992 → 13,99
// (the Mascarilla row, the Estetica row, and Marta's 23,00 + 13,992 = 36,992
// → 36,99), so every breakdown totals 97,50 + 13,99 = 111,49. The tickets
// carry no discount, tip or amount owing: the cent between the two goes on
// the line "Redondeo:", 111,50 − 111,49 = +0,01.
TEST_F(VentasDeCierre, ElCentimoQueDejaElRedondeoPorFilasVaEnLaLineaDeRedondeo)
{
    articulo("MASC", "Mascarilla", 4);
    ticket(10, {}, {{"MASC", "Mascarilla", 1, 7.95, 12, 4}});
    ticket(11, {}, {{"MASC", "Mascarilla", 1, 7.95, 12, 4}});
    ModeloCierreCaja m;
    mostrarCierre(m);
    EXPECT_EQ(std::llround(m.resultado().cifras.efectivoMasTarjeta() * 100), 11150);

    const std::pair<const char*, VentasCierre (*)(dao::Database&, const SeleccionVentasCierre&)> desgloses[] = {
        {"articulos", &VentasArticulosCierre},
        {"familias", &VentasFamiliasCierre},
        {"empleados", &VentasEmpleadosCierre}};
    const std::vector<std::pair<QString, qint64>> esperadas = {{"Dtos. tickets:", 0},
                                                               {"Propinas:", 0},
                                                               {"Pendiente/a cuenta:", 0},
                                                               {"Redondeo:", 1},
                                                               {"Total cierre:", 11150}};
    for (const auto& [nombre, calcular] : desgloses) {
        SCOPED_TRACE(nombre);
        const VentasCierre v = calcular(empresa->bd(), SeleccionDeCierre(m));
        EXPECT_EQ(std::llround(v.total * 100), 11149);
        std::vector<std::pair<QString, qint64>> lineas;
        for (const LineaConciliacionVentas& l : ConciliacionVentas(v))
            lineas.emplace_back(l.rotulo, std::llround(l.importe * 100));
        EXPECT_EQ(lineas, esperadas);
    }
}

// ------------------------------------------------------------ the rows

TEST(FilaDesgloseCierre, UnaCifraAnchaQuitaSitioAlTextoYNuncaSeCorta)
{
    struct Caso {
        const char* nombre;
        const char* texto;
        const char* cantidad;
        const char* importe;
        int ancho;
        const char* fila;
    };
    const Caso casos[] = {
        {"normal", "Corte pelo", "5", "70,00", 34, "Corte pelo              5    70,00"},
        {"texto_de_25_se_corta_a_18", "Mascarilla hidratante XL", "3", "45,00", 34,
         "Mascarilla hidrata      3    45,00"},
        // 24 − 7 = 17 characters of text, a blank and the quantity.
        {"cantidad_de_7", "Corte pelo largo", "1000000", "5,00", 34, "Corte pelo largo  1000000     5,00"},
        // A blank, then the 10 characters: 16 left for the text.
        {"importe_de_10", "Corte pelo largo x", "1", "100.000,00", 34, "Corte pelo largo      1 100.000,00"},
        {"empleado_sin_cantidad", "12 - Maria Jose Fernandez Ruiz", "", "9.999,99", 35,
         "12 - Maria Jose Fernandez  9.999,99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString fila = FilaDesgloseCierre(c.texto, c.cantidad, c.importe, c.ancho);
        EXPECT_EQ(fila, QString::fromUtf8(c.fila));
        EXPECT_EQ(fila.size(), c.ancho);
    }
}

// ------------------------------------------------------------ the prints

TEST_F(VentasDeCierre, DiarioDeVentasEnElPuertoParalelo)
{
    const QString lp = empresa->ruta("lp0");
    {
        QFile f(lp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    tpv("TicketPuerto", "Impresora");
    GuardarConfiguracion("Puertos", "LPT1", lp);
    tpv("TicketActivaSubrayado", "27,45,49");
    tpv("TicketQuitaSubrayado", "27,45,48");
    const ResultadoImpresion r = ImprimirVentasArticulos(empresa->bd(), modelo, "1 - Mostrador", {});
    ASSERT_TRUE(r.correcta()) << r.error.toStdString();
    const QStringList lineas =
        cabecera(40, "            \x1b-1Diario de Ventas\x1b-0")
        + QStringList{"", "Articulo            Cant.   Importe", QString(40, '-'),
                      "Laca                    1     6,00", "Pack laca               1    12,50",
                      "Producto antiguo        1     5,00", "Champu                  0     4,00",
                      "Corte pelo              5    70,00", "Tinte color             0     0,00",
                      "Total:                       97,50", "Dtos. tickets:                0,00",
                      "Propinas:                     0,00", "Pendiente/a cuenta:           0,00",
                      "Total cierre:                97,50", QString(40, '-')}
        + veces(12, " ");
    QByteArray esperado;
    for (const QString& l : lineas)
        esperado += l.toLatin1() + "\r\n";
    QFile f(lp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), esperado);
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

TEST_F(VentasDeCierre, VentasPorEmpleadosEnElPuertoSerie)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    tpv("TicketPuerto", "COM 3");
    GuardarConfiguracion("Puertos", "COM 3", pty.nombre());
    tpv("TicketInicioDatos", "27,64");
    tpv("TicketFinDatos", "27,100,3");
    const ResultadoImpresion r = ImprimirVentasEmpleados(empresa->bd(), modelo, "1 - Mostrador", {});
    ASSERT_TRUE(r.correcta()) << r.error.toStdString();
    // No underline codes set: the title is its blanks and words.
    const QStringList lineas = cabecera(40, "            Ventas por Empleados")
                               + QStringList{"", "Empleado                    Importe", QString(40, '-'),
                                             "Sin empleado                   5,00", "4 - Marta                     23,00",
                                             "5 - Luis                      69,50", "Total:                        97,50",
                                             "Dtos. tickets:                 0,00", "Propinas:                      0,00",
                                             "Pendiente/a cuenta:            0,00", "Total cierre:                 97,50",
                                             QString(40, '-')}
                               + veces(14, "");
    QByteArray esperado("\x1b@");
    for (const QString& l : lineas)
        esperado += l.toLatin1() + "\n\r";
    esperado += "\x1b" "d\x03";
    EXPECT_EQ(pty.leer(esperado.size()), esperado);
}

TEST_F(VentasDeCierre, VentasPorFamiliasEstrechasEnUnTrabajoCrudo)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    tpv("cierre58", "1");
    QByteArray trabajo;
    FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&trabajo); });
    const ResultadoImpresion r = ImprimirVentasFamilias(empresa->bd(), modelo, "1 - Mostrador", {});
    ASSERT_TRUE(r.correcta()) << r.error.toStdString();
    // The narrow layout narrows the rules and the title only.
    const QStringList lineas = cabecera(27, "   Ventas por Familias")
                               + QStringList{" ", "Familia             Cant.   Importe", QString(27, '-'),
                                             "Peluqueria              5    70,00", "Color                   0     4,00",
                                             "Packs                   2    18,50", "Estetica                0     0,00",
                                             "Sin familia             1     5,00", "Total:                       97,50",
                                             "Dtos. tickets:                0,00", "Propinas:                     0,00",
                                             "Pendiente/a cuenta:           0,00", "Total cierre:                97,50",
                                             QString(27, '-')}
                               + veces(12, " ");
    QByteArray esperado;
    for (const QString& l : lineas)
        esperado += l.toLatin1() + "\n\r";
    EXPECT_EQ(trabajo, esperado);
}

TEST_F(VentasDeCierre, UnDesgloseQueNoSePuedeLeerNoImprimeYDicePorQue)
{
    QByteArray trabajo;
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&trabajo); });
    empresa->bd().Execute("DROP TABLE [Empleados]");
    const ResultadoImpresion r = ImprimirVentasEmpleados(empresa->bd(), modelo, "1 - Mostrador", {});
    EXPECT_FALSE(r.correcta());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(trabajo.isEmpty());
}

// ------------------------------------------------------------ the dump

struct LlamadaVolcado {
    qint32 formato, numero;
    bool sinCorte, reducida;
    bool operator==(const LlamadaVolcado&) const = default;
};

TEST_F(VentasDeCierre, ElVolcadoSigueLosNumerosConUnSoloCorteAlFinal)
{
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 1}, {"Fichero", "Facturas de Venta"}});
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 3}, {"Fichero", "Tickets de Venta"}});
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 5}, {"Fichero", "Tickets de Venta"}});
    struct Caso {
        const char* nombre;
        const char* formato;
        qint32 elegido;
    };
    const Caso casos[] = {
        {"sin_preferido_el_menor", "", 3},
        {"preferido_de_tickets", "5 - Ticket ancho", 5},
        {"preferido_que_no_es_de_tickets", "1 - Factura", 3},
        {"preferido_sin_separador", "5", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        tpv("FormatoImpresora1", c.formato);
        std::vector<LlamadaVolcado> llamadas;
        const ResultadoVolcadoTickets r =
            ReimprimirTicketsCierre(empresa->bd(), modelo, [&](qint32 f, qint32 n, bool sinCorte, bool reducida) {
                llamadas.push_back({f, n, sinCorte, reducida});
                EstadoImpresionDocumento e;
                e.impreso = true;
                return e;
            });
        EXPECT_TRUE(r.correcto());
        // Ticket 2 has two rows in the list (two methods) and prints once;
        // only the first has the full header, only the last the cut.
        const qint32 f = c.elegido;
        EXPECT_EQ(llamadas, (std::vector<LlamadaVolcado>{
                                {f, 1, true, false}, {f, 2, true, true}, {f, 3, true, true}, {f, 4, true, true},
                                {f, 8, false, true}}));
    }
}

TEST_F(VentasDeCierre, ElVolcadoSigueTrasUnTicketQueFallaYLoNombra)
{
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 3}, {"Fichero", "Tickets de Venta"}});
    std::vector<qint32> impresos;
    const ResultadoVolcadoTickets r =
        ReimprimirTicketsCierre(empresa->bd(), modelo, [&](qint32, qint32 n, bool, bool) {
            impresos.push_back(n);
            EstadoImpresionDocumento e;
            e.impreso = n != 3;
            if (n == 3)
                e.motivo = "Impresora de tickets no conectada o fuera de línea.";
            return e;
        });
    EXPECT_EQ(impresos, (std::vector<qint32>{1, 2, 3, 4, 8}));
    EXPECT_EQ(r.fallos, QStringList{"Ticket 3: Impresora de tickets no conectada o fuera de línea."});
}

// On a computer without printers, with the ticket printer chosen from the
// empty list of Windows printers, every ticket of the dump goes to a PDF
// file; the five files are counted in one message that names the printer.
TEST_F(VentasDeCierre, SinImpresorasElVolcadoGuardaCadaTicketEnUnPdf)
{
    empresa->insertar("Formatos Impresion Documentos",
                      {{"Codigo", 3}, {"Fichero", "Tickets de Venta"}, {"Ticket", true}, {"urlQr", false}});
    pruebas::InsertarElementoFormato(empresa->bd(), 3, "Cabecera", 1, "Texto Fijo", 1, 1, "Courier New",
                            {{"Texto", "TICKET DEL VOLCADO"}});
    tpv("ConexionTicket1", "[Windows]. ");
    auto anterior = FijarImpresoraPrograma(SuperficieImpresion::EnImpresora()); // the default printer, not there
    const ResultadoVolcadoTickets r = ReimprimirTicketsCierre(empresa->bd(), modelo);
    FijarImpresoraPrograma(std::move(anterior));
    EXPECT_TRUE(r.correcto()) << r.motivo.toStdString() << r.fallos.join('\n').toStdString();
    ASSERT_EQ(r.ficheros.size(), 5); // tickets 1, 2, 3, 4 and 8
    EXPECT_EQ(r.ficheros.front(), RutaEnDatos("Impresiones/Tickets de Venta 1.pdf"));
    const QString sinImpresora =
        "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo.";
    EXPECT_EQ(r.sinImpresora, sinImpresora);
    EXPECT_EQ(TextoImpresoEnPdf(r.ficheros, r.sinImpresora),
              sinImpresora + "\nSe han guardado 5 impresiones en archivos de la carpeta:\n" + RutaEnDatos("Impresiones"));
    QProcess p;
    p.start("pdftotext", {"-layout", r.ficheros.front(), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("TICKET DEL VOLCADO"));
    for (const QString& f : r.ficheros)
        QFile::remove(f);
}

TEST_F(VentasDeCierre, SinFormatoDeTicketsElVolcadoNoImprimeNada)
{
    bool llamado = false;
    const ResultadoVolcadoTickets r = ReimprimirTicketsCierre(empresa->bd(), modelo, [&](qint32, qint32, bool, bool) {
        llamado = true;
        return EstadoImpresionDocumento{};
    });
    EXPECT_FALSE(llamado);
    EXPECT_FALSE(r.correcto());
    EXPECT_EQ(r.tickets, 0);
    EXPECT_EQ(r.motivo, QStringLiteral("No hay ningún formato de impresión de Tickets de Venta. Los formatos se hacen "
                                       "en Utilidades > Formatos de Impresión de Documentos."));
}

} // namespace

namespace {

// The dump through the print engine on a raw ticket printer: a format with
// "SALON" as its header, each line's description and the total below.
TEST_F(VentasDeCierre, ElVolcadoImpresoLlevaUnaCabeceraYUnSoloCorte)
{
    empresa->insertar("Formatos Impresion Documentos",
                      {{"Codigo", 10}, {"Descripcion", "Ticket"}, {"Fichero", "Tickets de Venta"}, {"Ticket", true}});
    const auto elemento = [&](const char* ubicacion, int linea, const char* campo, double h, const QVariantMap& mas) {
        QVariantMap fila = {{"Codigo", 10},         {"Ubicacion", ubicacion}, {"Linea", linea},
                            {"Campo", campo},       {"Horizontal", h},        {"Vertical", 1},
                            {"Fuente", "DejaVu Sans"}, {"Tamaño", 8},          {"Color", "Negro"},
                            {"Alineacion", "Izquierda"}};
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar("Campos Impresion Documentos", fila);
    };
    elemento("Cabecera", 1, "Texto Fijo", 1, {{"Texto", "SALON"}});
    elemento("Detalle", 1, "Descripcion", 1, {});
    elemento("Pie", 1, "Texto Fijo", 1, {{"Texto", "TOTAL"}});
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    tpv("TicketCortePapel", "29,86,0");
    QByteArray bytes;
    FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&bytes); });

    const ResultadoVolcadoTickets r = ReimprimirTicketsCierre(empresa->bd(), modelo);
    EXPECT_TRUE(r.correcto()) << r.motivo.toStdString() << r.fallos.join('\n').toStdString();
    EXPECT_EQ(r.tickets, 5);
    const QByteArray corte("\x1d\x56\x00", 3);
    EXPECT_EQ(bytes.count("SALON"), 1);
    EXPECT_EQ(bytes.count(corte), 1);
    EXPECT_GT(bytes.indexOf(corte), bytes.lastIndexOf("TOTAL"));
    // The short headings of tickets 2, 3, 4 and 8 follow in that order.
    qsizetype antes = bytes.indexOf("SALON");
    for (const char* numero : {"Numero: 2", "Numero: 3", "Numero: 4", "Numero: 8"}) {
        SCOPED_TRACE(numero);
        const qsizetype aqui = bytes.indexOf(numero);
        EXPECT_GT(aqui, antes);
        antes = aqui;
    }
}

} // namespace

namespace {

// On a page printer in the window's font: the rows read back from the PDF,
// the title in bold, and the printer's own font back afterwards.
TEST_F(VentasDeCierre, VentasPorEmpleadosDibujadasConLaFuenteDeLaVentana)
{
    pruebas::CarpetaTemporal carpeta;
    auto anterior = FijarImpresoraPrograma(SuperficieImpresion::EnPdf(carpeta.ruta("empleados.pdf")));
    SuperficieImpresion& pdf = ImpresoraPrograma();
    pdf.setFuenteNombre("Arial");
    pdf.setFuenteTamano(14);
    tpv("ConexionTicket1", "Impresora del sistema");
    const ResultadoImpresion r =
        ImprimirVentasEmpleados(empresa->bd(), modelo, "1 - Mostrador", OpcionesImpresionCierre{"Courier New", 9});
    EXPECT_TRUE(r.correcta()) << r.error.toStdString();
    EXPECT_FALSE(pdf.documentoAbierto());
    EXPECT_EQ(pdf.fuenteNombre(), "Arial");
    EXPECT_EQ(pdf.fuenteTamano(), 14);
    EXPECT_FALSE(pdf.fuenteNegrita());
    FijarImpresoraPrograma(std::move(anterior));

    QProcess p;
    p.start("pdftotext", {"-layout", carpeta.ruta("empleados.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList leidas;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!l.trimmed().isEmpty())
            leidas << l.simplified();
    const QStringList esperadas = {QString(40, '*'), "PELUQUERIA ALBA SL", "Calle Mayor 5", "08001 Barcelona",
                                   "Barcelona", "B12345678", QString(40, '*'), "Ventas por Empleados",
                                   "Caja: 1 - Mostrador", "Fecha: 15-03-2024 20:00:05", "Empleado Importe",
                                   QString(40, '-'), "Sin empleado 5,00", "4 - Marta 23,00", "5 - Luis 69,50",
                                   "Total: 97,50", "Dtos. tickets: 0,00", "Propinas: 0,00",
                                   "Pendiente/a cuenta: 0,00", "Total cierre: 97,50", QString(40, '-')};
    EXPECT_EQ(leidas, esperadas);
    QProcess fuentes;
    fuentes.start("pdffonts", {carpeta.ruta("empleados.pdf")});
    ASSERT_TRUE(fuentes.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(fuentes.readAllStandardOutput()).contains("Bold")) << "the title is bold";
}

} // namespace

namespace {

// A selection longer than one read (20.001 tickets) is read in slices and
// joined: 20.000 tickets selling "LAVAR" 1 × 1,00 and ticket 21001 selling
// "lavar" 1 × 1,00 and ZZZ (no article) 1 × 2,50. One row Lavar 20.001 units,
// 20.001,00; then ZZZ 2,50; total 20.003,50.
TEST_F(VentasDeCierre, UnaSeleccionLargaSeLeePorPartesYSeUne)
{
    articulo("LAVAR", "Lavar", 1);
    SeleccionVentasCierre s;
    s.ajustes = aj;
    dao::Database& bd = empresa->bd();
    bd.Transaccion([&] {
        for (int n = 1001; n <= 21001; ++n) {
            bd.Execute("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Moneda],[Facturado]) VALUES (?,1,2,0)",
                       {n});
            bd.Execute("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Cantidad],"
                       "[Precio],[Descuento]) VALUES (?,1,?,'Lavado',1,1,0)",
                       {n, n == 21001 ? "lavar" : "LAVAR"});
            s.tickets.push_back(n);
        }
        bd.Execute("INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Cantidad],"
                   "[Precio],[Descuento]) VALUES (21001,2,'ZZZ','Producto ZZZ',1,2.5,0)");
    });
    const VentasCierre v = VentasArticulosCierre(bd, s);
    ASSERT_EQ(v.filas.size(), 2u);
    EXPECT_EQ(v.filas[0].texto, "Lavar");
    EXPECT_EQ(v.filas[0].cantidad, 20001);
    EXPECT_EQ(std::llround(v.filas[0].importe * 100), 2000100);
    EXPECT_EQ(v.filas[1].texto, "Producto ZZZ");
    EXPECT_EQ(std::llround(v.total * 100), 2000350);
}

} // namespace

namespace {

// The frame by route: the title as each route writes it (on the ports the
// blanks go before the underlined word as bare bytes), the blank line after
// the date, and the feed-out lines after the last rule.
TEST(MarcoVentasCierre, TituloLineaEnBlancoYAvancePorRuta)
{
    struct Caso {
        const char* nombre;
        DesgloseCierre clase;
        RutaTicket ruta;
        const char* sangria; // bytes before the underlined word on the ports
        const char* titulo;
        bool negrita;
        const char* blanco;  // the line after the date
        int avance;
        const char* lineaAvance;
    };
    const Caso casos[] = {
        {"articulos_fichero", DesgloseCierre::Articulos, RutaTicket::Dispositivo, "            ", "Diario de Ventas", false, "", 12, " "},
        {"articulos_serie", DesgloseCierre::Articulos, RutaTicket::Serie, "            ", "Diario de Ventas", false, "", 12, ""},
        {"articulos_dibujada", DesgloseCierre::Articulos, RutaTicket::Dibujada, nullptr, "            Diario de Ventas", true, "", 12, " "},
        {"articulos_cruda", DesgloseCierre::Articulos, RutaTicket::Cruda, nullptr, "             Diario de Ventas", false, " ", 12, " "},
        {"familias_fichero", DesgloseCierre::Familias, RutaTicket::Dispositivo, "          ", "Ventas por Familias", false, "", 12, " "},
        {"familias_dibujada", DesgloseCierre::Familias, RutaTicket::Dibujada, nullptr, "           Ventas por Familias", true, "", 12, " "},
        {"familias_cruda", DesgloseCierre::Familias, RutaTicket::Cruda, nullptr, "           Ventas por Familias", false, " ", 12, " "},
        {"empleados_fichero", DesgloseCierre::Empleados, RutaTicket::Dispositivo, "            ", "Ventas por Empleados", false, "", 16, " "},
        {"empleados_serie", DesgloseCierre::Empleados, RutaTicket::Serie, "            ", "Ventas por Empleados", false, "", 14, ""},
        {"empleados_dibujada", DesgloseCierre::Empleados, RutaTicket::Dibujada, nullptr, "       Ventas por Empleados ", true, "", 14, " "},
        {"empleados_cruda", DesgloseCierre::Empleados, RutaTicket::Cruda, nullptr, "             Ventas por Empleados", false, " ", 14, " "},
    };
    DatosInformeCierre datos;
    datos.empresa = {"EMPRESA"};
    datos.etiCampo[0] = "Caja:";
    datos.etiCampo[1] = "Fecha:";
    VentasCierre ventas;
    ventas.anotar({"Uno", 1, 1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinoCierre d;
        d.impresora.ruta = c.ruta;
        const QList<TrabajoTicket::Pieza> piezas =
            TrabajoVentasCierre(d, {"Courier New", 8}, datos, c.clase, ventas).piezas();
        // Rule, company, rule, then the title (after its bytes on a port).
        qsizetype i = 3;
        if (c.sangria) {
            ASSERT_FALSE(piezas[i].esLinea);
            EXPECT_EQ(piezas[i].codigos, QByteArray(c.sangria));
            ++i;
            EXPECT_TRUE(piezas[i].linea.subrayado);
        }
        EXPECT_EQ(piezas[i].linea.texto, QString::fromUtf8(c.titulo));
        EXPECT_EQ(piezas[i].linea.negrita, c.negrita);
        EXPECT_EQ(piezas[i + 3].linea.texto, QString::fromUtf8(c.blanco));
        // The feed-out follows the last rule.
        const qsizetype regla = piezas.size() - 1 - c.avance;
        EXPECT_EQ(piezas[regla].linea.texto, QString(40, '-'));
        for (qsizetype k = regla + 1; k < piezas.size(); ++k)
            EXPECT_EQ(piezas[k].linea.texto, QString::fromUtf8(c.lineaAvance));
    }
}

} // namespace
