/*
 * Builds the database rows and global state that the cash desk tests start from, and undoes the
 * global part afterwards. SetUp lets the base fixture create the company, saves the currency
 * globals, overrides them and then inserts tills and movements; TearDown puts the globals back
 * before the base fixture ends. The table readers turn rows into strings, which comprobarNegado
 * compares before and after a refused command.
 */
#include "ApoyoCaja.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "ui/VentanaFichero.h"

namespace pruebas {

// The lines are tied to the header by the numero argument, so overriding "Numero" in cabecera
// would leave them pointing at another ticket. cabecera is taken by value, so filling in defaults
// leaves the caller's map alone.
void InsertarTicketPrueba(EmpresaPrueba& empresa, int numero, QVariantMap cabecera,
                          const std::vector<LineaTicketPrueba>& lineas)
{
    // Hora holds only a time, on the zero day of Access dates: ticket 5 gets 9:05. numero serves
    // as the minute, so it must stay within 0 to 59.
    const QVariantMap porDefecto{{"Numero", numero},
                                 {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())},
                                 {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, numero))},
                                 {"Caja", 1},
                                 {"Moneda", 2},
                                 {"Cliente", 7},
                                 {"Facturado", 0},
                                 {"Aplazado", 0},
                                 {"Cuenta", 0}};
    // Only missing keys are filled: a cabecera with "Caja" 3 keeps 3 and still gets currency 2 and
    // customer 7. A key present with a null value also counts as given.
    for (auto it = porDefecto.cbegin(); it != porDefecto.cend(); ++it)
        if (!cabecera.contains(it.key()))
            cabecera.insert(it.key(), it.value());
    empresa.insertar(QStringLiteral("Cabecera Tickets de Venta"), cabecera);
    int n = 0;
    for (const LineaTicketPrueba& l : lineas)
        empresa.insertar(QStringLiteral("Lineas Tickets de Venta"),
                         {{"Numero", numero}, {"Linea", ++n}, {"Articulo", "A"}, {"Cantidad", l.cantidad},
                          {"Precio", l.precio}, {"IVA", l.iva}});
}

void ConCaja::SetUp()
{
    ConEmpresa::SetUp();
    empresa->usuariosConDerechos({"C91", "C92", "C93", "C94"}, {"C92", "C93", "C94"});
    brv::UsuarioActual = QStringLiteral("ana");
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // These globals outlive the fixture, so their values are kept before the overrides below.
    moneda_ = brv::MonedaPrincipal;
    cambio_ = brv::CambioMonedaSecundaria;
    dual_ = brv::MonedaDual;
    brv::MonedaPrincipal = 2;
    brv::CambioMonedaSecundaria = 166.386;
    brv::MonedaDual = true;

    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 0}, {"Nombre", "Caja general"}, {"Saldo Inicial", 0.0}});
    empresa->insertar(QStringLiteral("Cajas"),
                      {{"Codigo", 1}, {"Nombre", "Mostrador"}, {"Saldo Inicial", 150.0}, {"Ubicacion", "Entrada"}});
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 3}, {"Nombre", "Cabina"}, {"Saldo Inicial", 1200.0}});
    // Till 1 starts with 150; its movements without a closing number add 20 and 12.5 and take 8.4,
    // which makes 174.1. Expense 2, of 30, is left out of that sum because it carries closing 5.
    movimiento(QStringLiteral("Ingresos"), 1, 20, 1);
    movimiento(QStringLiteral("Ingresos"), 2, 12.5, 1);
    movimiento(QStringLiteral("Ingresos"), 7, 100, 3, -1, QStringLiteral("Banco"));
    movimiento(QStringLiteral("Gastos"), 1, 8.4, 1, -1, QStringLiteral("Papelería"));
    movimiento(QStringLiteral("Gastos"), 2, 30, 1, 5, QStringLiteral("Limpieza"));
}

void ConCaja::TearDown()
{
    brv::RegistrarBuscador({});
    brv::RegistrarTeclado({});
    brv::OlvidarVentanas();
    brv::MonedaPrincipal = moneda_;
    brv::CambioMonedaSecundaria = cambio_;
    brv::MonedaDual = dual_;
    brv::FijarReloj(QDateTime());
    brv::UsuarioActual.clear();
    ConEmpresa::TearDown();
}

// numero is also the day of March 2024, so it must lie between 1 and 31: income 7 is dated
// 07-03-2024. Any table other than "Ingresos" gets the expense key.
void ConCaja::movimiento(const QString& tabla, int numero, double importe, int caja, int historico,
                         const QString& causante)
{
    const QString clave = tabla == QLatin1String("Ingresos") ? QStringLiteral("Numero Ingreso")
                                                             : QStringLiteral("Numero Gasto");
    empresa->insertar(tabla, {{clave, numero},
                              {"Fecha", QDateTime(QDate(2024, 3, numero), QTime())},
                              {"Moneda", 2},
                              {"Importe", importe},
                              {"Caja", caja},
                              {"Causante", causante},
                              {"Historico", historico}});
}

QStringList ConCaja::filas(const QString& tabla, const QStringList& columnas)
{
    return empresa->filas(tabla, columnas);
}

// The key goes first because rows are sorted by the first column; changing the column order
// changes every expected string.
QStringList ConCaja::cajas()
{
    return filas(QStringLiteral("Cajas"), {"Codigo", "Nombre", "Saldo Inicial", "Ubicacion", "Observaciones"});
}

QStringList ConCaja::ingresos()
{
    return filas(QStringLiteral("Ingresos"), {"Numero Ingreso", "Fecha", "Moneda", "Importe", "Caja", "Causante",
                                              "Descripcion", "Observaciones", "Historico"});
}

QStringList ConCaja::gastos()
{
    return filas(QStringLiteral("Gastos"), {"Numero Gasto", "Fecha", "Moneda", "Importe", "Caja", "Causante",
                                            "Descripcion", "Observaciones", "Historico"});
}

QString ConCaja::sinPermiso(const QString& usuario)
{
    return QStringLiteral("El usuario actual ") + usuario + QStringLiteral(" no tiene acceso a esta opción.");
}

// usuario only builds the expected text: the caller must already have made that user the current
// one. No earlier dialog may be pending, since exactly one is expected.
void ConCaja::comprobarNegado(const QString& usuario, brv::VentanaFichero& ventana, const std::function<void()>& orden,
                              const std::function<QStringList()>& tabla)
{
    const QStringList antes = tabla();
    // The answer is queued before the command runs, so that the refusal box finds it waiting.
    dialogos().responder(brv::Respuesta::Aceptar);
    orden();
    EXPECT_EQ(dialogos().textos(), QStringList({sinPermiso(usuario)}));
    // A failed EXPECT does not stop the function, so front() is guarded against an empty list.
    if (!dialogos().preguntas().empty())
        EXPECT_EQ(dialogos().preguntas().front().icono, brv::Icono::Critico);
    EXPECT_EQ(tabla(), antes);
    EXPECT_FALSE(ventana.EnAlta());
    // Clears the recorded dialogs so that the next check counts only its own.
    dialogos().reiniciar();
}

} // namespace pruebas
