/* The file-manager actions that libfm, PCManFM's library, offers on the context menu of the
 * files named on the command line, found and run as PCManFM's menu does:
 *   fm_actions [--run] PATH...
 * prints the name of each action offered, one a line; with --run also starts each one. */
#include <libfm/fm.h>
#include <libfm/fm-action.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    gboolean run = argc > 1 && strcmp(argv[1], "--run") == 0;
    int first = run ? 2 : 1;
    if (argc <= first || !fm_init(NULL))
        return 2;
    FmFileInfoList *files = fm_file_info_list_new();
    for (int i = first; i < argc; i++)
    {
        FmPath *path = fm_path_new_for_str(argv[i]);
        GError *error = NULL;
        FmFileInfo *info = fm_file_info_new_from_native_file(path, argv[i], &error);
        if (info == NULL)
        {
            fprintf(stderr, "%s: %s\n", argv[i], error->message);
            return 2;
        }
        fm_file_info_list_push_tail_noref(files, info);
        fm_path_unref(path);
    }
    /* The folder shown: the first file's. */
    FmPath *shown = fm_path_get_parent(fm_file_info_get_path(fm_file_info_list_peek_head(files)));
    char *shown_str = fm_path_to_str(shown);
    FmFileInfo *location = fm_file_info_new_from_native_file(shown, shown_str, NULL);
    FmActionCache *cache = fm_action_cache_new();
    FmActionMenu *menu = fm_action_get_for_context(cache, location, files);
    int failed = 0;
    for (const GList *item = fm_action_menu_get_children(menu); item; item = item->next)
    {
        if (item->data == NULL) /* a separator */
            continue;
        GAppInfo *action = G_APP_INFO(item->data);
        printf("%s\n", g_app_info_get_name(action));
        GError *error = NULL;
        if (run && !g_app_info_launch(action, NULL, NULL, &error))
        {
            fprintf(stderr, "%s: %s\n", g_app_info_get_name(action), error->message);
            failed = 1;
        }
    }
    g_object_unref(menu);
    g_object_unref(cache);
    return failed;
}
