/* The links of a seekable stream, found one after the other from the first,
   whose headers the caller has read: the end of each by bisection, the headers
   of the next read where it ends. The tables grow as links are found, so the
   search takes memory, not stack, for each link. Every link's set-up and
   comments are held while the file is open, so their sum is bounded as one
   setup header is. */

typedef struct {
  long values;
  long parts;  /* floors, residues, mappings and modes: four or more a link */
  long comments;
  long comment_bytes;
} link_totals;

/* Adds a link's headers; 0 when the file goes beyond a bound with them. */
static int _add_link_totals(link_totals *t,vorbis_info *vi,vorbis_comment *vc){
  codec_setup_info *ci=vi->codec_setup;
  int i;
  for(i=0;i<ci->books;i++){
    static_codebook *b=ci->book_param[i];
    if(b)t->values+=b->entries*b->dim;
  }
  t->parts+=ci->floors+ci->residues+ci->maps+ci->modes;
  t->comments+=vc->comments;
  if(vc->vendor)t->comment_bytes+=strlen(vc->vendor);
  for(i=0;i<vc->comments;i++)t->comment_bytes+=vc->comment_lengths[i];
  return t->values<=@VORBIS_FILE_MAX_VALUES@ &&
    t->parts<=@VORBIS_FILE_MAX_PARTS@ && t->comments<=@VORBIS_MAX_COMMENTS@ &&
    t->comment_bytes<=@VORBIS_MAX_COMMENT_BYTES@;
}

/* Makes room in the link tables for 'links' links; 0 when memory is short. */
static int _grow_links(OggVorbis_File *vf,ogg_int64_t **offsets,long **serialnos,
                       ogg_int64_t **dataoffsets,ogg_int64_t **pcmlengths,
                       long *size,long links){
  long n=*size*2;
  void *p;
  if(links<=*size)return 1;
  if(n<links)n=links;
  if(!(p=_ogg_realloc(*offsets,(n+1)*sizeof(**offsets))))return 0;
  *offsets=p;
  if(!(p=_ogg_realloc(*serialnos,n*sizeof(**serialnos))))return 0;
  *serialnos=p;
  if(!(p=_ogg_realloc(*dataoffsets,n*sizeof(**dataoffsets))))return 0;
  *dataoffsets=p;
  if(!(p=_ogg_realloc(*pcmlengths,2*n*sizeof(**pcmlengths))))return 0;
  *pcmlengths=p;
  if(!(p=_ogg_realloc(vf->vi,n*sizeof(*vf->vi))))return 0;
  vf->vi=p;
  if(!(p=_ogg_realloc(vf->vc,n*sizeof(*vf->vc))))return 0;
  vf->vc=p;
  *size=n;
  return 1;
}

static int _bisect_forward_serialno(OggVorbis_File *vf,
                                    ogg_int64_t begin,
                                    ogg_int64_t searched,
                                    ogg_int64_t end,
                                    ogg_int64_t endgran,
                                    int endserial,
                                    long *currentno_list,
                                    int  currentnos,
                                    long m){
  ogg_int64_t *offsets=NULL,*dataoffsets=NULL,*pcmlengths=NULL;
  long *serialnos=NULL;
  long *own_list=NULL;  /* the serial numbers of link m from the second link on */
  long size=0;
  ogg_int64_t pcmoffset=0;  /* of link m */
  link_totals totals;
  int ret=OV_EBADHEADER;
  long i;

  memset(&totals,0,sizeof(totals));
  for(i=0;i<=m;i++)
    if(!_add_link_totals(&totals,vf->vi+i,vf->vc+i))return(OV_EBADHEADER);

  for(;;){
    ogg_int64_t endsearched=end;
    ogg_int64_t next=end;
    ogg_int64_t searchgran=-1;
    ogg_int64_t last;
    ogg_page og;
    int serialno=vf->os.serialno;
    int testserial=serialno+1;
    vorbis_info vi;
    vorbis_comment vc;
    long *next_serialno_list=NULL;
    int next_serialnos=0;

    ret=0;
    if(!_grow_links(vf,&offsets,&serialnos,&dataoffsets,&pcmlengths,&size,m+2)){
      ret=OV_EFAULT;
      break;
    }

    /* Is the last page in our list of current serialnumbers? Then link m is the
       last: find the last vorbis page of its first vorbis stream. */
    if(_lookup_serialno(endserial,currentno_list,currentnos)){
      searched=end;
      while(endserial != serialno){
        endserial = serialno;
        searched=_get_prev_page_serial(vf,searched,currentno_list,currentnos,&endserial,&endgran);
      }
      offsets[m]=begin;
      offsets[m+1]=end;
      pcmlengths[m*2+1]=(endgran<0?0:endgran);
      if(m>0){
        pcmlengths[m*2+1]-=pcmoffset;
        if(pcmlengths[m*2+1]<0)pcmlengths[m*2+1]=0;
      }
      if(own_list)_ogg_free(own_list);
      if(vf->offsets)_ogg_free(vf->offsets);
      if(vf->serialnos)_ogg_free(vf->serialnos);
      if(vf->dataoffsets)_ogg_free(vf->dataoffsets);
      if(vf->pcmlengths)_ogg_free(vf->pcmlengths);
      vf->links=m+1;
      vf->offsets=offsets;
      vf->serialnos=serialnos;
      vf->dataoffsets=dataoffsets;
      vf->pcmlengths=pcmlengths;
      return(0);
    }

    /* Several links: find where the stream that begins link m ends. The below
       guards against garbage seperating the last and first pages of two links. */
    while(searched<endsearched){
      ogg_int64_t bisect;

      if(endsearched-searched<CHUNKSIZE){
        bisect=searched;
      }else{
        bisect=(searched+endsearched)/2;
      }

      if((ret=_seek_helper(vf,bisect)))break;

      last=_get_next_page(vf,&og,-1);
      if(last==OV_EREAD){
        ret=OV_EREAD;
        break;
      }
      if(last<0 || !_lookup_page_serialno(&og,currentno_list,currentnos)){
        endsearched=bisect;
        if(last>=0)next=last;
      }else{
        searched=vf->offset;
      }
    }
    if(ret)break;

    /* for the time being, fetch end PCM offset the simple way */
    searched = next;
    while(testserial != serialno){
      testserial = serialno;
      searched = _get_prev_page_serial(vf,searched,currentno_list,currentnos,&testserial,&searchgran);
    }
    pcmlengths[m*2+1]=searchgran;
    if(m>0){
      pcmlengths[m*2+1]-=pcmoffset;
      if(pcmlengths[m*2+1]<0)pcmlengths[m*2+1]=0;
    }

    if((ret=_seek_helper(vf,next)))break;
    if((ret=_fetch_headers(vf,&vi,&vc,&next_serialno_list,&next_serialnos,NULL))){
      if(next_serialno_list)_ogg_free(next_serialno_list);
      break;
    }
    vf->vi[m+1]=vi;
    vf->vc[m+1]=vc;
    vf->links=m+2;
    if(own_list)_ogg_free(own_list);
    own_list=currentno_list=next_serialno_list;
    currentnos=next_serialnos;
    if(!_add_link_totals(&totals,vf->vi+m+1,vf->vc+m+1)){
      ret=OV_EBADHEADER;
      break;
    }
    offsets[m+1]=next;
    serialnos[m+1]=vf->os.serialno;
    dataoffsets[m+1]=vf->offset;

    /* this will consume a page, however the next bisection always
       starts with a raw seek */
    pcmoffset=_initial_pcmoffset(vf,vf->vi+m+1);
    pcmlengths[m*2+2]=pcmoffset;

    begin=next;
    searched=vf->offset;
    m++;
  }

  if(own_list)_ogg_free(own_list);
  _ogg_free(offsets);
  _ogg_free(serialnos);
  _ogg_free(dataoffsets);
  _ogg_free(pcmlengths);
  return(ret);
}

