/*
 * Turns a touch on a shift tile into a taken or newly opened shift, and works out where the tiles
 * go. ElegirTurno checks for employees, reads the shift's row and then takes it, records a
 * refusal, or gathers employee and cash through the callbacks before calling AbrirTurno. Its
 * outcome travels in the returned value, in ResultadoSeleccion and in the Tickets settings, which
 * TomarUltimoTurnoAbierto reads back. The chosen employee also stays in a variable for the rest of
 * the run.
 */
#include "pos/modInicioTicket.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/modTurnos.h"

#include <cfloat>
#include <cmath>

namespace brv {

namespace {

constexpr int kIzquierdaCasillas = 2;
constexpr int kSeparacionCasillas = 2;
// One top per row of tiles. The first row's captions end at 3 + 100 + 2 + 14 + 16 = 135, so 140
// clears them; a larger tile or label needs this second value moved too.
constexpr int kArribaFila[kFilasTurnos] = {3, 140};
const QString kTituloAbrirTurno = QStringLiteral("Abrir turno");

QString empleadoElegidoEnLaSesion;

void guardarTickets(const char* clave, const QString& valor)
{
    GuardarConfiguracion(QStringLiteral("Tickets"), QString::fromLatin1(clave), valor);
}

// The shift and its till remembered for the ticket screen and the cash closing.
void recordarTurno(const FilaTurno& fila)
{
    guardarTickets("UltimoTurno", QString::number(fila.codigo));
    guardarTickets("UltimaCaja", QString::number(fila.codigoCaja()));
}

// The employee stored in a shift: the opening writes the bare code, the
// first shift holds "0 - [Ninguno]"; either gives the code.
qint32 codigoEmpleadoDeTurno(const QString& empleado)
{
    return empleado.contains(QLatin1Char('-')) ? ExtraerCodigo(empleado) : ConvertirTextoALong(empleado);
}

void avisarNoExiste(qint32 codigo)
{
    Mensaje(QStringLiteral("El turno %1 ya no existe.").arg(codigo), Botones::Aceptar, Icono::Informacion,
            kTituloAbrirTurno);
}

} // namespace

CasillaTurno DisponerCasillaTurno(int indice)
{
    // Index 13 gives place 1 on page 1 (the second page), row 0 and column 1, so its left is 2 + 1
    // * 102 = 104 and its top is 3.
    const int enPagina = indice % kTurnosPorPagina;
    const int fila = enPagina / kTurnosPorFila;
    const int columna = enPagina % kTurnosPorFila;
    CasillaTurno c;
    c.pagina = indice / kTurnosPorPagina;
    const int izquierda = kIzquierdaCasillas + columna * (kLadoCasillaTurno + kSeparacionCasillas);
    const int arriba = kArribaFila[fila];
    c.cuadro = QRect(izquierda, arriba, kLadoCasillaTurno, kLadoCasillaTurno);
    c.codigo = QRect(izquierda, arriba + kLadoCasillaTurno + kSeparacionCasillas, kLadoCasillaTurno, kAltoEtiquetaTurno);
    // The step of 14 is less than the label height of 16, so the two caption rectangles overlap by
    // two pixels.
    c.nombre = QRect(izquierda, c.codigo.top() + 14, kLadoCasillaTurno, kAltoEtiquetaTurno);
    return c;
}

int PaginasTurnos(int cantidad)
{
    // Rounds up: 12 shifts give 23 / 12 = 1 page and 13 give 24 / 12 = 2.
    return cantidad <= 0 ? 1 : (cantidad + kTurnosPorPagina - 1) / kTurnosPorPagina;
}

bool EntradaTrasEleccion(ResultadoEleccionTurno r)
{
    // A refusal also ends the asking, because ElegirTurno has by then recorded the shift, till and
    // employee.
    return r == ResultadoEleccionTurno::Tomado || r == ResultadoEleccionTurno::Rechazado;
}

QString EmpleadoElegidoEnLaSesion()
{
    return empleadoElegidoEnLaSesion;
}

void RecordarEmpleadoElegido(const QString& codigo)
{
    empleadoElegidoEnLaSesion = codigo;
}

ResultadoEleccionTurno ElegirTurno(dao::Database& bd, qint32 codigo, const ServiciosApertura& servicios)
{
    ResultadoSeleccion = -1;
    if (!TurnoTieneEmpleados(bd, codigo)) {
        if (!EmpresaTieneEmpleados(bd)) {
            Mensaje(kTextoEmpresaSinEmpleados, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Aviso"));
            return ResultadoEleccionTurno::SinEmpleados;
        }
        Mensaje(kTextoSinEmpleados, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Aviso"));
        // Calling an empty std::function throws, hence the test. The result stays SinEmpleados
        // even if employees were assigned in the master, so the tile has to be touched again.
        if (servicios.abrirMaestroTurnos)
            servicios.abrirMaestroTurnos();
        return ResultadoEleccionTurno::SinEmpleados;
    }
    // The state on the tile may be out of date: the row decides.
    const std::optional<FilaTurno> fila = LeerTurno(bd, codigo);
    if (!fila) {
        avisarNoExiste(codigo);
        return ResultadoEleccionTurno::NoExiste;
    }
    if (fila->abierto()) {
        recordarTurno(*fila);
        return ResultadoEleccionTurno::Tomado;
    }
    if (Mensaje(kPreguntaAbrirTurno, Botones::SiNo, Icono::Pregunta, kTituloAbrirTurno) != Respuesta::Si) {
        ResultadoSeleccion = 9999;
        // The employee picked earlier in this run goes before the one stored in the shift.
        QString empleado = EmpleadoElegidoEnLaSesion();
        if (empleado.isEmpty())
            empleado = QString::number(codigoEmpleadoDeTurno(fila->empleado));
        guardarTickets("UltimoEmpleado", empleado);
        recordarTurno(*fila);
        return ResultadoEleccionTurno::Rechazado;
    }

    const std::optional<QString> empleado = servicios.elegirEmpleado ? servicios.elegirEmpleado() : std::nullopt;
    if (!empleado)
        return ResultadoEleccionTurno::SinEleccion;
    // Kept before the amount is asked, so leaving the amount entry still remembers this employee
    // for the run.
    RecordarEmpleadoElegido(*empleado);
    double importe = 0;
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy")) != QLatin1String("Si")) {
        const std::optional<double> tecleado = servicios.pedirImporte ? servicios.pedirImporte() : std::nullopt;
        if (!tecleado)
            return ResultadoEleccionTurno::SinEleccion;
        importe = *tecleado;
    }

    const std::optional<ResultadoApertura> abierto = AbrirTurno(bd, codigo, {*empleado, importe});
    // The row may have gone while the question and the entry windows were up, so its absence is
    // handled a second time.
    if (!abierto) {
        avisarNoExiste(codigo);
        return ResultadoEleccionTurno::NoExiste;
    }
    if (abierto->yaEstabaAbierto) {
        // Opened meanwhile elsewhere: taken as it stands, nothing overwritten.
        Mensaje(QStringLiteral("El turno %1 - %2 ya se ha abierto desde otro puesto; se usa tal como está.")
                    .arg(abierto->fila.codigo)
                    .arg(abierto->fila.nombre),
                Botones::Aceptar, Icono::Informacion, kTituloAbrirTurno);
    } else {
        // Written only when this call did the opening; a shift opened elsewhere keeps its own
        // employee.
        guardarTickets("UltimoEmpleado", *empleado);
    }
    recordarTurno(abierto->fila);
    return ResultadoEleccionTurno::Tomado;
}

bool TomarUltimoTurnoAbierto(dao::Database& bd)
{
    const QString ultimo = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoTurno"));
    bool numero = false;
    const qint32 codigo = ultimo.toInt(&numero);
    // An UltimoTurno that is not a whole number ends here, before the database is asked.
    if (!numero)
        return false;
    const std::optional<FilaTurno> fila = LeerTurno(bd, codigo);
    if (!fila || !fila->abierto())
        return false;
    recordarTurno(*fila);
    return true;
}

std::optional<double> ImporteInicialValido(const QString& texto)
{
    const std::optional<double> v = LeerNumeroRegional(texto);
    // The limit applies to the magnitude: 1e39 fits a double but is refused, being above FLT_MAX
    // (about 3.4e38).
    if (!v || !std::isfinite(*v) || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return v;
}

} // namespace brv
