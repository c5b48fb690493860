#pragma once
// PROVISIONAL: the few shared variables of the open company that start-up,
// the backup and the upgrade steps use, declared here until the module that
// owns the shared state lands. Replace every include of this header with
// that module's header then, and delete this file.

#include <QString>
#include <QStringList>

namespace brv {

inline QString FicheroEmpresa;          // file of the open company; empty = none
inline QString RutaAplicacion;          // the program folder (the data folder)
inline QString CarpetaCopias;           // folder of the ZIP backups
inline int CopiasAConservar = 5;        // backup archives kept per database
inline QString ClaveBaseUsuarios;       // password of "USUARIOS.MDB"
inline QString DescripcionVersion;      // edition title, 30 characters wide
inline QStringList ListaFuentes;        // installed screen fonts
inline bool PedirEmpresaAlIniciar = false;
inline bool PantallaTicketsAbierta = false;
inline bool ModoBActivo = false;
inline bool MonedaDual = false;
inline bool IgnorarErrores = false;
inline double CambioMonedaSecundaria = 0;
inline int NumDecimalesTotalDocumento = 0;
inline int NumDecimalesCantidadTicket = 0;
inline int NumDecimalesPesetas = 0;
inline int NumDecimalesEuros = 0;
inline int NumDecimalesCantidades = 0;
inline int NumDecimalesDescuento = 0;
inline long ResultadoSeleccion = 0;

} // namespace brv
