/*
 * Prepares a company with shifts and gives the tests readers that turn stored rows and settings
 * into plain text or lists, so one comparison covers a whole row. SetUp depends on its order: the
 * upgrade step has to create the shift tables before any shift or assignment is inserted. The
 * remembered choices live outside the company, so both SetUp and TearDown clear them. The readers
 * only query, and can be called before and after an action to see what it changed.
 */
#include "ApoyoTurnos.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/modInicioTicket.h"
#include "schema/Pasos.h"

namespace pruebas {

namespace {

void ajuste(const char* seccion, const char* clave, const QString& valor)
{
    brv::GuardarConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave), valor);
}

// Called at both ends of a test, so neither an interrupted run nor the test just finished leaves a
// remembered shift, till or employee to the next one.
void limpiarAjustes()
{
    for (const char* clave : {"UltimoTurno", "UltimaCaja", "UltimoEmpleado"})
        ajuste("Tickets", clave, QString());
    ajuste("Opciones", "ActivarCashLogy", QString());
}

// Gives nulls a visible mark, since a null and an empty text would otherwise both read as an empty
// string. Dates use a fixed pattern, independent of the locale; a time-only value shows its base
// day, as in 1899-12-30 21:00:00.
QString texto(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<nulo>");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

} // namespace

void ConTurnos::SetUp()
{
    ConEmpresa::SetUp();
    brv::comprueba_campos4();
    // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but still
    // runs TearDown.
    ASSERT_TRUE(empresa->bd().existeTabla(QStringLiteral("Turnos")));
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(),
                     {QStringLiteral("C41"), QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"),
                      QStringLiteral("C54"), QStringLiteral("C92"), QStringLiteral("C93"), QStringLiteral("C94")});
    brv::UsuarioActual = QStringLiteral("ana");
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    limpiarAjustes();
    brv::RecordarEmpleadoElegido(QString());
    brv::ResultadoSeleccion = -1;

    // Codes follow the order of the names: Ana 1, Luis 2, Marta 3.
    int codigo = 1;
    for (const char* nombre : {"Ana", "Luis", "Marta"})
        empresa->insertar(QStringLiteral("Empleados"),
                          {{"Codigo", codigo++}, {"Nombre", QString::fromUtf8(nombre)}, {"No Mostrar en Tickets", false}});
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 2}, {"Nombre", "Cabina"}});
    // Empleado and Caja hold text in the form "code - name", so the till text has to match the
    // Cajas row inserted above.
    empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 2},
                                                 {"Nombre", "Tarde"},
                                                 {"Estado", "Cerrado"},
                                                 {"Hora", QDateTime(QDate(1899, 12, 30), QTime(21, 0))},
                                                 {"Fecha", QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
                                                 {"Empleado", "0 - [Ninguno]"},
                                                 {"Saldo Inicial", 0.0},
                                                 {"Caja", "2 - Cabina"}});
    // Unlike shift 2, this one is inserted without Fecha and Hora.
    empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 3},
                                                 {"Nombre", "Noche"},
                                                 {"Estado", "Cerrado"},
                                                 {"Empleado", "0 - [Ninguno]"},
                                                 {"Saldo Inicial", 0.0},
                                                 {"Caja", "1 - Caja Principal"}});
    // Shift 1 is not inserted here; it comes from the upgrade step. Marta is left without a shift.
    empresa->insertar(QStringLiteral("Empleados a Turnos"), {{"Empleado", 1}, {"Turno", 1}});
    empresa->insertar(QStringLiteral("Empleados a Turnos"), {{"Empleado", 2}, {"Turno", 2}});
}

void ConTurnos::TearDown()
{
    limpiarAjustes();
    brv::RecordarEmpleadoElegido(QString());
    brv::ResultadoSeleccion = -1;
    // Windows, keyboard and finder are registered globally, and a callback set by a test may refer
    // to objects that end with it.
    brv::OlvidarVentanas();
    brv::RegistrarTeclado({});
    brv::RegistrarBuscador({});
    brv::FijarReloj(QDateTime());
    brv::UsuarioActual.clear();
    ConEmpresa::TearDown();
}

// The column list, not the table, fixes the order of the fields, so a new column in Turnos does
// not alter the text. Shift 2 begins "2|Tarde|Cerrado|", and an unknown code gives "<no existe>".
QString ConTurnos::turno(int codigo)
{
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Turnos] WHERE [Codigo]=?"),
                                                    QVariantList{codigo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return QStringLiteral("<no existe>");
    QStringList v;
    for (const char* c : {"Codigo", "Nombre", "Estado", "Fecha", "Hora", "Empleado", "Saldo Inicial", "Caja"})
        v << texto(rs(QString::fromLatin1(c)));
    rs.Close();
    return v.join(QLatin1Char('|'));
}

// An unknown shift and one with nobody assigned both give an empty list. After SetUp, shift 2
// gives just 2.
QList<int> ConTurnos::empleadosDe(int turno)
{
    QList<int> r;
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Empleado] FROM [Empleados a Turnos] WHERE [Turno]=? ORDER BY [Empleado]"),
        QVariantList{turno}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r << rs(QStringLiteral("Empleado")).toInt();
    rs.Close();
    return r;
}

// Reads settings only, not the company, so it can be static. With all three empty the result is
// "||".
QString ConTurnos::recordado()
{
    QStringList v;
    for (const char* clave : {"UltimoTurno", "UltimaCaja", "UltimoEmpleado"})
        v << brv::LeerConfiguracion(QStringLiteral("Tickets"), QString::fromLatin1(clave));
    return v.join(QLatin1Char('|'));
}

// A note with a null text appears as "code|<nulo>"; an empty table gives an empty list.
QStringList ConTurnos::notas()
{
    QStringList r;
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Notas] ORDER BY [Codigo]"),
                                                    QVariantList{}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r << texto(rs(QStringLiteral("Codigo"))) + QLatin1Char('|') + texto(rs(QStringLiteral("Texto")));
    rs.Close();
    return r;
}

} // namespace pruebas
