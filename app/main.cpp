/*
 * Constructs the application object and hands the exit status to its Run.
 */
#include "app/CQuillmarkApp.h"

int main(int argc, char** argv)
{
    qm::app::CQuillmarkApp application(argc, argv);
    return application.Run();
}
